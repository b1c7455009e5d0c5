#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

// Counts heap allocations while a test asks for it: composing a steady frame must allocate
// nothing.
namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(SteadyFrame, ComposingAndPointingAllocateNothingOnceWarm) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("render_showcase.json"));
  world.Run(2);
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

  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 10; ++i) steadyFrame();
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(frame.Size(), 50u);
}

}  // namespace
