#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/economy/InsertarGema.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

// The world's per-frame work (moving platforms with their rider, the wall's probe ray, the stone
// checker, an open gem portal, parallax layers and the camera confiner) allocates nothing once
// running.

namespace {

uint64_t AllocationsOver(testing_support::TestWorld& world, int frames) {
  world.RunSeconds(4);  // pools and lists reach their size
  uint64_t before = testing_support::AllocationCount();
  world.RunFrames(frames);
  return testing_support::AllocationCount() - before;
}

class WorldFrames : public ::testing::Test {
 protected:
  void Load(const std::string& scene) {
    ASSERT_TRUE(world.runtime.LoadBuildList());
    ASSERT_TRUE(world.Load(scene));
    world.RunOneFrame();
  }
  testing_support::TestWorld world{std::string(PLATFORMER_FIXTURES_DIR) + "/world_build"};
  game_tests::StoreSandbox sandbox;
};

TEST_F(WorldFrames, PlatformsCarryingThePlayerAllocateNothing) {
  Load("scenes/Plataformas.json");
  world.Object("Player").SetPosition({0, 0, 0});
  world.RunFrames(3);
  ASSERT_EQ(world.Object("Plataforma/Player").Parent(), &world.Object("Plataforma"));
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

TEST_F(WorldFrames, ThePuzzlesAllocateNothing) {
  Load("scenes/Puzzles.json");
  world.Object("Zocalo1").GetComponent<game::InsertarGema>()->_gema = true;
  world.Object("Zocalo2").GetComponent<game::InsertarGema>()->_gema = true;
  // Long enough for the wall to go round its whole cycle twice. Its sequences' frames come from
  // the object blocks.
  const uint64_t allocations = AllocationsOver(world, 1200);
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(allocations, 0u);
  }
  EXPECT_TRUE(world.Object("PortalGemas").ActiveSelf());
}

TEST_F(WorldFrames, TheCameraAndItsLayersAllocateNothing) {
  Load("scenes/Camara.json");
  EXPECT_EQ(AllocationsOver(world, 600), 0u);
}

}  // namespace
