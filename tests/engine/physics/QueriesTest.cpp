/*
 * Checks what physics queries report after the world has changed: falling bodies, layer switches,
 * walls moved by hand, mirrored and teleported objects. Most tests load a content scene, change an
 * object, run at least one physics step and then query, since the step is what carries the change
 * into the results they read. The last test needs no scene and feeds malformed settings to the
 * loader instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhysicsTestSupport.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"

namespace physics_test {
namespace {

using engine::Vec2;

class Queries : public PhysicsTest {};

TEST_F(Queries, GroundIsFoundUnderTheFeetOnlyOnceLandedAndOnlyOnItsLayer) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  engine::GameObject& feet = world.Object("Player/GroundCheck");
  // Reads the position of the feet on each call, so the same probe follows the player down. With
  // no step run yet it must miss, and after two seconds of falling it must hit.
  auto grounded = [&] { return Physics().OverlapCircle(feet.Position().XY(), 0.1f, Mask("Ground")) != nullptr; };

  EXPECT_FALSE(grounded());
  RunSeconds(2);
  EXPECT_TRUE(grounded());
  EXPECT_NEAR(world.Object("Player").Position().y, 1.0f, 0.02f);  // resting on the ground's top at 0.5
  EXPECT_EQ(Physics().OverlapCircle(feet.Position().XY(), 0.1f, Mask("Water")), nullptr);
  EXPECT_EQ(Physics().OverlapCircle(feet.Position().XY(), 0.1f, Mask("Enemy")), nullptr);

  // Water is a trigger area: queries see it.
  engine::Collider* pond = Physics().OverlapCircle({6, 1}, 0.1f, Mask("Water"));
  ASSERT_NE(pond, nullptr);
  EXPECT_EQ(pond->Name(), "Pond");
}

TEST_F(Queries, ACollisionMatrixPairNeverMeets) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  // The walker (layer Player) falls through the ghost platform (IgnorePlayer) onto the ground.
  RunSeconds(2);
  EXPECT_NEAR(world.Object("Walker").Position().y, 0.75f, 0.02f);
  auto* walker = world.Object("Walker").GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(walker->IsTouchingLayers(Mask("Ground")));
  EXPECT_FALSE(walker->IsTouchingLayers(Mask("IgnorePlayer")));

  // Moved to a layer that meets it, the ghost touches the walker from the next step on.
  auto* ghost = world.Object("Ghost").GetComponent<engine::BoxCollider>();
  EXPECT_FALSE(walker->IsTouching(*ghost));
  world.Object("Ghost").SetLayer(engine::Layers::IndexOf("Ground"));
  // The layer change alone is not enough: touching is a result of stepping, so steps must run
  // before the same pair reports contact.
  Steps(2);
  EXPECT_TRUE(walker->IsTouching(*ghost));
}

TEST_F(Queries, ARayStopsAtAWallThatGameCodeMoves) {
  ASSERT_TRUE(world.Load("physics_flip.json"));
  engine::GameObject& wall = world.Object("Wall");
  // The near face lies half a unit before the wall's centre, so a wall at 5 is hit at 4.5. The ray
  // starts at x = 0 with a unit direction, which makes the distance equal to the hit's x. The last
  // position, 7.5, stays in force for the checks after the loop.
  for (float x : {5.0f, 4.0f, 7.5f}) {
    wall.SetPosition({x, 0, 0});
    Steps(1);
    engine::RaycastHit hit = Physics().Raycast({0, 0.5f}, {1, 0}, 20, Mask("Ground"));
    ASSERT_TRUE(hit) << "wall at " << x;
    EXPECT_EQ(hit.collider->Name(), "Wall");
    EXPECT_NEAR(hit.point.x, x - 0.5f, 1e-4);
    EXPECT_NEAR(hit.distance, x - 0.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);
  }
  EXPECT_FALSE(Physics().Raycast({0, 0.5f}, {1, 0}, 20, Mask("Enemy")));
  // The face is now at 7.5 - 0.5 = 7, just beyond a reach of 6.5.
  EXPECT_FALSE(Physics().Raycast({0, 0.5f}, {1, 0}, 6.5f, Mask("Ground")));  // too short
  EXPECT_FALSE(Physics().Raycast({0, 0.5f}, {-1, 0}, 20, Mask("Ground")));
}

TEST_F(Queries, AFlipMirrorsOffsetsOfOwnAndChildColliders) {
  ASSERT_TRUE(world.Load("physics_flip.json"));
  engine::GameObject& knight = world.Object("Knight");
  auto* sword = world.Object("Knight/Sword").GetComponent<engine::CircleCollider>();
  auto everything = engine::LayerMask::Everything();
  // Turns a miss into a word, so that a failed expectation prints what was found instead of a null
  // pointer. The small radius keeps each probe on a single spot.
  auto hitsAt = [&](Vec2 p) {
    engine::Collider* c = Physics().OverlapCircle(p, 0.05f, everything);
    return c ? c->Name() : std::string("nothing");
  };
  Steps(1);
  // The sword has its own object but belongs to the knight's body, which is why the flip and the
  // teleport below must move it too.
  EXPECT_EQ(sword->AttachedBody(), knight.GetComponent<engine::PhysicsBody>());
  EXPECT_EQ(hitsAt({1, 0}), "Knight");
  EXPECT_EQ(hitsAt({2, 1}), "Sword");
  EXPECT_EQ(hitsAt({-1, 0}), "nothing");

  // Negating x mirrors around the knight's origin: its own collider goes from (1, 0) to (-1, 0)
  // and the child's from (2, 1) to (-2, 1). The old places must be empty, or a stale shape was
  // left behind.
  knight.SetLocalScale({-1, 1, 1});
  Steps(1);
  EXPECT_EQ(hitsAt({-1, 0}), "Knight");
  EXPECT_EQ(hitsAt({-2, 1}), "Sword");
  EXPECT_EQ(hitsAt({1, 0}), "nothing");
  EXPECT_EQ(hitsAt({2, 1}), "nothing");

  // A teleport carries both along.
  knight.SetPosition({-10, 0, 0});
  // The flip still holds here, so the expected places are -10 - 1 = -11 and -10 - 2 = -12.
  Steps(1);
  EXPECT_EQ(hitsAt({-11, 0}), "Knight");
  EXPECT_EQ(hitsAt({-12, 1}), "Sword");
}

TEST(PhysicsSettingsFile, ProblemsNameTheFileAndPointer) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"layers": ["Ground"]})", "/layers/0: the first layer must be \"Default\""},
      {R"({"layers": ["Default", "Default"]})", "/layers/1: layer \"Default\" is listed twice"},
      {R"({"layers": ["Default"], "ignoreCollisions": [["Default", "Lava"]]})",
       "/ignoreCollisions/0/1: unknown layer \"Lava\""},
      {R"({"layers": ["Default"], "ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0: expected a pair"},
      {R"({"layers": ["Default"], "gravity": "down"})", "/gravity: expected"},
      {R"({"layers": ["Default"], "gravty": [0, 1]})", "/gravty: unknown key"},
      {R"({})", "missing \"layers\""},
  };
  for (const Case& c : cases) {
    auto file = std::filesystem::temp_directory_path() / "physics_settings_case.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file. Each case overwrites the same path.
    std::ofstream(file) << c.json;
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::LoadPhysicsSettings(file, errors)) << c.json;
    // Exactly one error is required, so a single mistake may not set off follow-up messages.
    // Stopping here also protects the errors[0] reads below.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace physics_test
