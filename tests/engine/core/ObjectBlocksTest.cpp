#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/ObjectBlocks.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::ObjectBlocks;

TEST(ObjectBlocks, AFreedBlockServesTheNextTakeOfItsSizeClassWithoutTheHeap) {
  if (!ObjectBlocks::KeepsBlocks()) GTEST_SKIP() << "under AddressSanitizer every block goes back to the heap";
  std::vector<std::pair<void*, std::size_t>> taken;
  for (std::size_t bytes : {8, 16, 17, 100, 200, 1000, 1024})
    for (int i = 0; i < 4; ++i) taken.emplace_back(ObjectBlocks::Take(bytes), bytes);
  std::set<void*> given;
  for (auto& [p, bytes] : taken) {
    ObjectBlocks::Give(p, bytes);
    given.insert(p);
  }

  // Any size of the same class takes a block given back: 30 bytes takes what 17 gave.
  const uint64_t before = testing_support::AllocationCount();
  for (auto& [p, bytes] : taken) {
    const std::size_t sameClass =
        (bytes + ObjectBlocks::kGranule - 1) / ObjectBlocks::kGranule * ObjectBlocks::kGranule;
    p = ObjectBlocks::Take(sameClass);
    EXPECT_EQ(given.count(p), 1u) << bytes;
    bytes = sameClass;
  }
  EXPECT_EQ(testing_support::AllocationCount(), before);
  for (auto& [p, bytes] : taken) ObjectBlocks::Give(p, bytes);
}

TEST(ObjectBlocks, LargeBlocksAndBlocksPastTheKeptTotalGoBackToTheHeap) {
  const uint64_t before = testing_support::AllocationCount();
  void* large = ObjectBlocks::Take(ObjectBlocks::kLargest + 1);
  EXPECT_EQ(testing_support::AllocationCount(), before + 1);
  ObjectBlocks::Give(large, ObjectBlocks::kLargest + 1);
  large = ObjectBlocks::Take(ObjectBlocks::kLargest + 1);  // never kept
  EXPECT_EQ(testing_support::AllocationCount(), before + 2);
  ObjectBlocks::Give(large, ObjectBlocks::kLargest + 1);

  // More than the kept total given back: the surplus is freed, so taking them all again needs
  // the heap for at least the surplus.
  const std::size_t count = ObjectBlocks::kKeptBytes / ObjectBlocks::kLargest + 8;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < count; ++i) blocks.push_back(ObjectBlocks::Take(ObjectBlocks::kLargest));
  for (void* p : blocks) ObjectBlocks::Give(p, ObjectBlocks::kLargest);
  const uint64_t retake = testing_support::AllocationCount();
  for (void*& p : blocks) p = ObjectBlocks::Take(ObjectBlocks::kLargest);
  EXPECT_GE(testing_support::AllocationCount() - retake, 8u);
  for (void* p : blocks) ObjectBlocks::Give(p, ObjectBlocks::kLargest);
}

}  // namespace
