#pragma once

#include <cstddef>

namespace engine {

// Where objects and components get their memory. A freed block is kept by its size class, up to
// a bounded total, and handed to the next object of that size: an object spawned in play after
// one of its kind was destroyed reuses the dead one's block instead of asking the heap. Objects
// themselves are never reused; only their memory is. Single-threaded, like the objects.
class ObjectBlocks {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

  static void* Take(std::size_t bytes);
  static void Give(void* block, std::size_t bytes) noexcept;

 private:
  struct Block {
    Block* next;
  };
  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

  // Plain data that is never destroyed: objects destroyed at exit still hand their blocks back.
  static Block* free_[kLargest / kGranule + 1];
  static std::size_t keptBytes_;
};

}  // namespace engine
