#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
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

TEST(ObjectBlocks, LargeBlocksComeFromTheHeapEveryTime) {
  const uint64_t before = testing_support::AllocationCount();
  void* large = ObjectBlocks::Take(ObjectBlocks::kLargest + 1);
  EXPECT_EQ(testing_support::AllocationCount(), before + 1);
  ObjectBlocks::Give(large, ObjectBlocks::kLargest + 1);
  large = ObjectBlocks::Take(ObjectBlocks::kLargest + 1);  // never kept
  EXPECT_EQ(testing_support::AllocationCount(), before + 2);
  ObjectBlocks::Give(large, ObjectBlocks::kLargest + 1);
}

// What a scene reserves while it loads serves every size its play takes, across slab ends,
// without the heap; the blocks do not overlap.
TEST(ObjectBlocks, ReservedRoomServesTakesOfEverySizeWithoutTheHeap) {
  if (!ObjectBlocks::KeepsBlocks()) GTEST_SKIP() << "under AddressSanitizer every block goes back to the heap";
  constexpr std::size_t kReserve = 3 * ObjectBlocks::kSlabBytes + 100;
  ObjectBlocks::ReserveAhead(kReserve);
  EXPECT_GE(ObjectBlocks::UncarvedBytes(), kReserve);
  std::vector<std::pair<char*, std::size_t>> taken;
  taken.reserve(kReserve / ObjectBlocks::kGranule);
  const uint64_t before = testing_support::AllocationCount();
  std::size_t total = 0;
  const std::size_t sizes[] = {24, 4000, 160, 1024, 48, 2900, 16, 600};
  // Each slab's end may be too short for the next block: up to kLargest of it goes to a
  // free list instead.
  for (std::size_t i = 0; total + 5 * ObjectBlocks::kLargest < kReserve; ++i) {
    const std::size_t bytes = sizes[i % std::size(sizes)];
    taken.emplace_back(static_cast<char*>(ObjectBlocks::Take(bytes)), bytes);
    std::fill_n(taken.back().first, bytes, static_cast<char>(i));
    total += (bytes + ObjectBlocks::kGranule - 1) / ObjectBlocks::kGranule * ObjectBlocks::kGranule;
  }
  EXPECT_EQ(testing_support::AllocationCount(), before);
  for (std::size_t i = 0; i < taken.size(); ++i) {  // nothing written later overlapped an earlier block
    const auto [p, bytes] = taken[i];
    EXPECT_EQ(std::count(p, p + bytes, static_cast<char>(i)), static_cast<std::ptrdiff_t>(bytes)) << i;
  }
  for (auto& [p, bytes] : taken) ObjectBlocks::Give(p, bytes);
}

}  // namespace
