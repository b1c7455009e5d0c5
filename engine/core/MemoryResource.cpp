/*
 * Serves small requests from free lists by size, filled a chunk at a time, and passes the rest to
 * the aligned heap. Blocks carry no header, so a deallocation must repeat the size and alignment
 * of its allocation to reach the same list.
 */
#include "engine/core/MemoryResource.h"

namespace engine::pmr {
namespace {
// Blocks are a whole number of granules, at least one.
std::size_t BlockSize(std::size_t bytes) {
  // 20 bytes give (20 + 15) / 16 = 2 granules, so 32 bytes.
  return (bytes == 0 ? 1 : (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule) * BlockPool::kGranule;
}
}  // namespace

BlockPool::~BlockPool() {
  for (void* chunk : chunks_) ::operator delete(chunk, std::align_val_t(kGranule));
}

void* BlockPool::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (!Pooled(bytes, alignment)) return ::operator new(bytes, std::align_val_t(alignment));
  const std::size_t size = BlockSize(bytes);
  Block*& list = free_[size / kGranule - 1];
  if (!list) {
    auto* chunk = static_cast<std::byte*>(::operator new(size* kBlocksPerChunk, std::align_val_t(kGranule)));
    chunks_.push_back(chunk);
    // Linked from the last block back, so that a fresh chunk is handed out in ascending addresses.
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) list = new (chunk + i * size) Block{list};
  }
  Block* block = list;
  list = block->next;
  return block;
}

void BlockPool::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
  if (!Pooled(bytes, alignment)) {
    ::operator delete(p, std::align_val_t(alignment));  // unsized: clang leaves sized deallocation off by default
    return;
  }
  Block*& list = free_[BlockSize(bytes) / kGranule - 1];
  list = new (p) Block{list};
}

}  // namespace engine::pmr
