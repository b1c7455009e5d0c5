#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Where objects, components, their lists and sequences get their memory. Blocks are carved by
// size class from slabs taken from the heap 64 KiB at a time; a freed block goes on its class's
// free list and serves the next take of that class. A scene reserves slabs ahead while it
// loads (`ReserveAhead`), so that what its play spawns, even for the first time, never asks the
// heap. Memory given back stays with the pool for the rest of the run (the most ever in use at
// once), to be reused by the next scene. Objects themselves are never reused; only their memory
// is. Single-threaded, like the objects.
class ObjectBlocks {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 4096;
  static constexpr std::size_t kSlabBytes = std::size_t{64} << 10;

  static void* Take(std::size_t bytes);
  static void Give(void* block, std::size_t bytes) noexcept;
  // Makes sure that at least `bytes` can be carved before the heap is asked again.
  static void ReserveAhead(std::size_t bytes);
  // What can be carved before the heap is asked again (free lists not counted).
  static std::size_t UncarvedBytes();
  // False under AddressSanitizer: every block comes from and goes back to the heap, so that a
  // use of a destroyed object is still caught.
  static bool KeepsBlocks();

 private:
  struct Block {
    Block* next;
  };
  static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
  static void* Carve(std::size_t size);
  static void StartSlab();

  // Plain data that is never destroyed: objects destroyed at exit still hand their blocks back.
  static Block* free_[kLargest / kGranule + 1];
  static char* slabNext_;
  static char* slabEnd_;
  static Block* reservedSlabs_;  // whole slabs taken ahead, not yet started
  static std::size_t reservedCount_;
};

// For the lists an object keeps (its components, its message routes) and other containers
// first filled in play: they too take their room from the blocks.
template <class T>
struct ObjectBlockAllocator {
  using value_type = T;
  ObjectBlockAllocator() = default;
  template <class U>
  ObjectBlockAllocator(const ObjectBlockAllocator<U>&) noexcept {}
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  // The size of the list's element, which is often a pointer (a list of colliders, say).
  static constexpr std::size_t kElementBytes = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectBlocks::Take(n * kElementBytes)); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectBlocks::Give(p, n * kElementBytes); }
  template <class U>
  bool operator==(const ObjectBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// Text kept by something spawned in play (a builder's error sites, say).
using BlockString = std::basic_string<char, std::char_traits<char>, ObjectBlockAllocator<char>>;

}  // namespace engine
