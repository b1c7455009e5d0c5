#include "engine/core/ObjectBlocks.h"

#include <new>

namespace engine {
namespace {

// Under AddressSanitizer every block goes back to the heap, so that a use of a destroyed
// object is still caught instead of landing in the next object's memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

}  // namespace

ObjectBlocks::Block* ObjectBlocks::free_[kLargest / kGranule + 1] = {};
std::size_t ObjectBlocks::keptBytes_ = 0;

bool ObjectBlocks::KeepsBlocks() { return kKeepBlocks; }

void* ObjectBlocks::Take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = c * kGranule;
  if (Block* b = free_[c]) {
    free_[c] = b->next;
    keptBytes_ -= size;
    return b;
  }
  // Rounded up to the class, so that the block fits any object of the class that reuses it.
  return ::operator new(size);
}

void ObjectBlocks::Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (kKeepBlocks && bytes <= kLargest) {
    const std::size_t c = ClassOf(bytes);
    const std::size_t size = c * kGranule;
    if (keptBytes_ + size <= kKeptBytes) {
      auto* b = static_cast<Block*>(block);
      b->next = free_[c];
      free_[c] = b;
      keptBytes_ += size;
      return;
    }
  }
  // Unsized: clang leaves sized deallocation off by default.
  ::operator delete(block);
}

}  // namespace engine
