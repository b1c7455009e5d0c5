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
  // False under AddressSanitizer: every block goes back to the heap, so that a use of a
  // destroyed object is still caught.
  static bool KeepsBlocks();

 private:
  struct Block {
    Block* next;
  };
  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

  // Plain data that is never destroyed: objects destroyed at exit still hand their blocks back.
  static Block* free_[kLargest / kGranule + 1];
  static std::size_t keptBytes_;
};

// For the lists an object keeps (its components, its message routes): they too reuse the
// blocks of destroyed objects instead of asking the heap when first filled in play.
template <class T>
struct ObjectBlockAllocator {
  using value_type = T;
  ObjectBlockAllocator() = default;
  template <class U>
  ObjectBlockAllocator(const ObjectBlockAllocator<U>&) noexcept {}
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectBlocks::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectBlocks::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
