#include <gtest/gtest.h>

#include "engine/core/ClassBuilder.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TestClasses.h"

namespace {

// Counts trigger exits across scenes: the counter outlives the components.
class ExitCounter : public engine::Component {
  ENGINE_CLASS(ExitCounter, engine::Component)
 public:
  static int exits;
  static int enters;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};
int ExitCounter::exits = 0;
int ExitCounter::enters = 0;
void ExitCounter::Describe(engine::ClassBuilder<ExitCounter>&) {}
TEST_REGISTER_CLASS(ExitCounter);

// Unloading a scene is no reason to call its objects about each other: the colliders go one
// by one, and without care every overlapping pair would report an exit on the way out.
TEST(PhysicsTeardown, UnloadingASceneReportsNoTriggerExits) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("physics_teardown.json"));
  world.RunFrames(3);
  ASSERT_EQ(ExitCounter::enters, 2);
  ASSERT_TRUE(world.Load("scene_menu.json"));
  EXPECT_EQ(ExitCounter::exits, 0);
}

}  // namespace
