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
char* ObjectBlocks::slabNext_ = nullptr;
char* ObjectBlocks::slabEnd_ = nullptr;
ObjectBlocks::Block* ObjectBlocks::reservedSlabs_ = nullptr;
std::size_t ObjectBlocks::reservedCount_ = 0;

bool ObjectBlocks::KeepsBlocks() { return kKeepBlocks; }

void* ObjectBlocks::Take(std::size_t bytes) {
  if (!kKeepBlocks || bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  if (Block* b = free_[c]) {
    free_[c] = b->next;
    return b;
  }
  // Rounded up to the class, so that the block fits any take of the class that reuses it.
  return Carve(c * kGranule);
}

void ObjectBlocks::Give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepBlocks || bytes > kLargest) {
    ::operator delete(block);  // unsized: clang leaves sized deallocation off by default
    return;
  }
  auto* b = static_cast<Block*>(block);
  const std::size_t c = ClassOf(bytes);
  b->next = free_[c];
  free_[c] = b;
}

void* ObjectBlocks::Carve(std::size_t size) {
  if (static_cast<std::size_t>(slabEnd_ - slabNext_) < size) {
    // The end of the slab serves its own class rather than going to waste.
    if (const std::size_t rest = static_cast<std::size_t>(slabEnd_ - slabNext_) / kGranule; rest > 0)
      Give(slabNext_, rest * kGranule);
    StartSlab();
  }
  void* block = slabNext_;
  slabNext_ += size;
  return block;
}

void ObjectBlocks::StartSlab() {
  char* slab = nullptr;
  if (reservedSlabs_) {
    slab = reinterpret_cast<char*>(reservedSlabs_);
    reservedSlabs_ = reservedSlabs_->next;
    --reservedCount_;
  } else {
    slab = static_cast<char*>(::operator new(kSlabBytes));
  }
  slabNext_ = slab;
  slabEnd_ = slab + kSlabBytes;
}

std::size_t ObjectBlocks::UncarvedBytes() {
  return static_cast<std::size_t>(slabEnd_ - slabNext_) + reservedCount_ * kSlabBytes;
}

void ObjectBlocks::ReserveAhead(std::size_t bytes) {
  if (!kKeepBlocks) return;
  while (UncarvedBytes() < bytes) {
    auto* slab = static_cast<Block*>(::operator new(kSlabBytes));
    slab->next = reservedSlabs_;
    reservedSlabs_ = slab;
    ++reservedCount_;
  }
}

}  // namespace engine
