#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

// Polymorphic memory resources under one name. The browser build's C++ library has only the
// experimental ones and no pool: there the pool is BlockPool.
#if __has_include(<memory_resource>)
#include <memory_resource>
#include <unordered_map>
namespace engine::pmr {
using std::pmr::memory_resource;
template <class Key, class T, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using unordered_map = std::pmr::unordered_map<Key, T, Hash, Equal>;
}  // namespace engine::pmr
#else
#include <experimental/memory_resource>
#include <experimental/unordered_map>
namespace engine::pmr {
using std::experimental::pmr::memory_resource;
template <class Key, class T, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using unordered_map = std::experimental::pmr::unordered_map<Key, T, Hash, Equal>;
}  // namespace engine::pmr
#endif

namespace engine::pmr {

// A single-threaded pool: blocks of up to kLargest bytes come from chunks by size class and go
// back to their class's free list, so taking one in steady state allocates nothing; larger
// or over-aligned blocks go straight to the heap. Everything is freed with the pool.
class BlockPool : public memory_resource {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 512;

  BlockPool() = default;
  ~BlockPool() override;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kBlocksPerChunk = 32;

  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
  static bool Pooled(std::size_t bytes, std::size_t alignment) { return bytes <= kLargest && alignment <= kGranule; }

  std::array<Block*, kLargest / kGranule> free_{};
  std::vector<void*> chunks_;
};

#if __has_include(<memory_resource>)
using unsynchronized_pool_resource = std::pmr::unsynchronized_pool_resource;
#else
using unsynchronized_pool_resource = BlockPool;
#endif

}  // namespace engine::pmr
