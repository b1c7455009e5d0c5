#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/MemoryResource.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::pmr::BlockPool;

// The pool the browser build takes trigger-pair nodes from (its C++ library has none).
TEST(BlockPool, BlocksAreDistinctAlignedAndComeBackWithoutNewAllocations) {
  BlockPool pool;
  engine::pmr::memory_resource& resource = pool;
  std::set<std::uintptr_t> seen;
  std::vector<std::pair<void*, std::size_t>> taken;
  for (std::size_t bytes : {1, 8, 16, 17, 40, 100, 512}) {
    for (int i = 0; i < 40; ++i) {  // past one chunk of each size
      void* p = resource.allocate(bytes, alignof(std::max_align_t));
      const auto at = reinterpret_cast<std::uintptr_t>(p);
      EXPECT_EQ(at % BlockPool::kGranule, 0u) << bytes;
      EXPECT_TRUE(seen.insert(at).second) << "a block was handed out twice";
      std::fill_n(static_cast<unsigned char*>(p), bytes, 0xAB);  // the whole block is usable
      taken.emplace_back(p, bytes);
    }
  }
  for (auto& [p, bytes] : taken) resource.deallocate(p, bytes, 16);

  // Given back, the same blocks serve again: no allocation in steady state.
  const uint64_t before = testing_support::AllocationCount();
  for (auto& [p, bytes] : taken) p = resource.allocate(bytes, 16);
  EXPECT_EQ(testing_support::AllocationCount(), before);
  for (auto& [p, bytes] : taken) EXPECT_EQ(seen.count(reinterpret_cast<std::uintptr_t>(p)), 1u);
  for (auto& [p, bytes] : taken) resource.deallocate(p, bytes, 16);

  // Large and over-aligned blocks go to the heap and back.
  void* large = resource.allocate(4096, 16);
  void* aligned = resource.allocate(64, 64);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
  resource.deallocate(large, 4096, 16);
  resource.deallocate(aligned, 64, 64);
}

TEST(BlockPool, AMapOnThePoolInsertsAndErasesInSteadyStateWithoutAllocating) {
  BlockPool pool;
  engine::pmr::unordered_map<uint64_t, int> map{&pool};
  map.reserve(64);
  for (uint64_t k = 0; k < 64; ++k) map.emplace(k, 1);
  map.clear();
  const uint64_t before = testing_support::AllocationCount();
  for (int round = 0; round < 10; ++round) {
    for (uint64_t k = 0; k < 64; ++k) map.emplace(k * 7 + round, round);
    EXPECT_EQ(map.size(), 64u);
    for (uint64_t k = 0; k < 64; ++k) map.erase(k * 7 + round);
  }
  EXPECT_EQ(testing_support::AllocationCount(), before);
  EXPECT_TRUE(map.empty());
}

}  // namespace
