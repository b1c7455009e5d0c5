#include "engine/core/ObjectBlocks.h"

#include <new>

namespace engine {

ObjectBlocks::Block* ObjectBlocks::free_[kLargest / kGranule + 1] = {};
std::size_t ObjectBlocks::keptBytes_ = 0;

void* ObjectBlocks::Take(std::size_t bytes) {
  if (bytes <= kLargest) {
    const std::size_t c = ClassOf(bytes);
    if (Block* b = free_[c]) {
      free_[c] = b->next;
      keptBytes_ -= c * kGranule;
      return b;
    }
    // Rounded up to the class, so that the block fits any object of the class that reuses it.
    return ::operator new(c* kGranule);
  }
  return ::operator new(bytes);
}

void ObjectBlocks::Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes <= kLargest) {
    const std::size_t c = ClassOf(bytes);
    if (keptBytes_ + c * kGranule <= kKeptBytes) {
      auto* b = static_cast<Block*>(block);
      b->next = free_[c];
      free_[c] = b;
      keptBytes_ += c * kGranule;
      return;
    }
    ::operator delete(block, c* kGranule);
    return;
  }
  ::operator delete(block, bytes);
}

}  // namespace engine
