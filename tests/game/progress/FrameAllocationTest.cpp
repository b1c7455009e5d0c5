#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

uint64_t AllocationsOver(testing_support::TestWorld& world, int frames) {
  world.RunSeconds(4);  // pools and lists reach their size
  uint64_t before = testing_support::AllocationCount();
  world.RunFrames(frames);
  return testing_support::AllocationCount() - before;
}

// A frame that sorts through the library's temporary buffer (the nothrow form) or makes an
// over-aligned object must show up in the count as much as a plain new.
TEST(FrameAllocations, TheCounterSeesTheNothrowAndAlignedForms) {
  uint64_t before = testing_support::AllocationCount();
  void* buffer = ::operator new(64, std::nothrow);
  void* wide = ::operator new (64, std::align_val_t{64});
  EXPECT_EQ(testing_support::AllocationCount() - before, 2u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
  ::operator delete (wide, std::align_val_t{64});
  ::operator delete(buffer, std::nothrow);
}

// The lives timer counts down every frame: its labels, the slider and the reward button's ad.
TEST(FrameAllocations, TheMenuCountingDownAllocatesNothing) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build");
  game_tests::StoreSandbox sandbox;
  sandbox.Store().SetInt("Vidas", 1);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  uint64_t beforeLoad = testing_support::AllocationCount();
  ASSERT_TRUE(world.runtime.LoadNow(0));
  ASSERT_GT(testing_support::AllocationCount(), beforeLoad);  // the counter sees this program's allocations
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

// The level's counters, consumable buttons and life labels refresh every frame.
TEST(FrameAllocations, TheLevelsCountersAllocateNothing) {
  testing_support::TestWorld world(std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build");
  game_tests::StoreSandbox sandbox;
  sandbox.Store().SetInt("Consumible1Save", 2);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  ASSERT_TRUE(world.runtime.LoadNow(1));
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

}  // namespace
