#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

// Heap allocations are counted by tests/support/AllocationCounter: composing a steady frame must allocate
// nothing.

namespace {

TEST(SteadyFrame, ComposingAndPointingAllocateNothingOnceWarm) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("render_showcase.json"));
  world.RunFrames(2);
  engine::DrawList frame;
  auto& ui = engine::UISystem::Of(world.Scene());
  auto steadyFrame = [&] {
    engine::ComposeFrame(world.Scene(), frame);
    ui.PointerDown(0, {1000, 74});  // on the volume slider
    ui.PointerMove(0, {1100, 74});
    ui.PointerUp(0, {1100, 74});
  };
  steadyFrame();
  steadyFrame();

  const uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 10; ++i) steadyFrame();
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_GT(frame.Size(), 50u);
}

}  // namespace

// The world's first picture takes room for as much again and more: a crowd walking into view
// in play (sixty sprites where one stood) is drawn without the heap.
TEST(SteadyFrame, AWorldShowingMoreThanItsFirstPictureAllocatesNothing) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("render_crowd.json"));
  world.RunOneFrame();
  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);  // the scene's first picture
  const size_t alone = frame.Size();
  engine::GameObject& crowd = world.Object("Crowd");

  const uint64_t before = testing_support::AllocationCount();
  crowd.SetActive(true);
  world.RunOneFrame();
  engine::ComposeFrame(world.Scene(), frame);
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  }
  EXPECT_EQ(frame.Size(), alone + 60);
}
