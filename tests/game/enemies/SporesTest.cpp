/*
 * Checks the balls launched by a plant, and the plant itself, in a running physics scene. Straight
 * balls are judged by velocity, lifetime and what stops them, the homing ball by its path, facing
 * and burst, and the plant by its animator state and the number of clones in the scene. SetUp runs
 * no frames, so each test decides when time starts.
 */
#include <gtest/gtest.h>

#include "game/enemies/BolaX.h"
#include "game/enemies/Espora.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

class Spores : public EnemyWorld {
 protected:
  void SetUp() override { Load("enemies_spores.json"); }
  engine::Vec2 Velocity(const char* path) { return Object(path).GetComponent<engine::PhysicsBody>()->Velocity(); }
};

TEST_F(Spores, ASporeBallFliesAlongItsDirectionAtItsSpeedAndTimesOut) {
  RunFrames(2);
  // The speed is 2, since 1.2 squared plus 1.6 squared is 4, split along a direction of (0.6,
  // 0.8).
  EXPECT_NEAR(Velocity("Diagonal").x, 1.2f, 1e-4f);
  EXPECT_NEAR(Velocity("Diagonal").y, 1.6f, 1e-4f);
  RunSeconds(1);
  EXPECT_NEAR(Object("Diagonal").Position().x, 21.2f, 0.05f);
  EXPECT_NEAR(Object("Diagonal").Position().y, 6.6f, 0.05f);
  // With the second above this makes 19.8 s and two frames, just under the 20 s lifetime. The next
  // 0.3 s goes past it.
  RunSeconds(18.8f);
  EXPECT_TRUE(Exists("Diagonal"));
  RunSeconds(0.3f);
  EXPECT_FALSE(Exists("Diagonal")) << "livingTime 20";
}

TEST_F(Spores, ASporeBallPassesWallsAndEnemiesAndStopsAtThePlayer) {
  RunSeconds(3.5f);  // through the wall at x = 6 and the goblin at x = 9
  EXPECT_GT(X("Recta"), 9.8f);
  EXPECT_TRUE(Exists("Recta"));
  Put("Player", {X("Recta") + 0.4f, 1});
  EXPECT_FALSE(Exists("Recta"));
  // Comparing the whole list checks the count as well as the amount: one hit of 3.
  EXPECT_EQ(PlayerWounds().hits, std::vector<float>{3});
}

TEST_F(Spores, AHomingBallCreepsAtThePlayerThroughTheAirAndTurnsToIt) {
  Put("Player", {36, 3});
  auto* sprite = Object("Caza").GetComponent<engine::SpriteRenderer>();
  const float x = X("Caza");
  RunSeconds(0.5f);
  // Half a second at 2 units per second is 1 unit.
  EXPECT_NEAR(X("Caza") - x, 1.0f, 0.05f);
  EXPECT_FALSE(sprite->flipX);
  Put("Player", {24, 3});
  EXPECT_TRUE(sprite->flipX);
  Put("Player", {X("Caza"), 5});
  EXPECT_TRUE(sprite->flipX) << "straight above: unchanged";
  RunSeconds(0.5f);
  EXPECT_NEAR(Object("Caza").Position().y, 4, 0.1f) << "it climbs straight up";
  EXPECT_EQ(Object("Caza").Position().z, 0);
  // At the same speed this covers the last unit, from y = 4 to the player at y = 5.
  RunSeconds(0.5f);
  EXPECT_FALSE(Exists("Caza")) << "it reached the player";
  EXPECT_EQ(PlayerWounds().hits, std::vector<float>{4});
}

TEST_F(Spores, AHomingBallBurstsHarmlesslyOnAnythingElseAndTimesOut) {
  Put("Player", {50, 3});
  RunSeconds(7.5f);  // toward the player at 2 units per second, through the trigger at x = 44...
  EXPECT_FALSE(Exists("Caza")) << "...where it burst";
  EXPECT_TRUE(PlayerWounds().hits.empty());
  EXPECT_FALSE(Exists("Fugaz")) << "livingTime 0: gone in its first frame";
}

TEST_F(Spores, ThePlantFiresWhileThePlayerIsNearAndRestsWhenItLeaves) {
  RunOneFrame();
  Put("Player", {-3, 0.6f});
  EXPECT_EQ(State("Esporas/Espora"), "Disparo");
  RunSeconds(0.25f);
  EXPECT_EQ(Count("BolaEspora(Clone)"), 4) << "the volley, at the animation's event";
  EXPECT_EQ(Count("BolaX(Clone)"), 0);
  RunSeconds(0.8f);
  EXPECT_EQ(Count("BolaX(Clone)"), 1) << "then the homing ball, from its spawn marker";
  Put("Player", {-40, 0.6f});
  EXPECT_EQ(State("Esporas/Espora"), "Idle");
  RunSeconds(2);
  // The first four balls are still in flight, so an unchanged count means no second volley.
  EXPECT_EQ(Count("BolaEspora(Clone)"), 4) << "no more while it rests";
}

TEST_F(Spores, AVolleyWithOneTemplateLaunchesOneBall) {
  RunOneFrame();
  // Called directly, so the result depends on neither the player's distance nor the animation's
  // event.
  Object("Esporas/Espora (1)").GetComponent<game::Espora>()->LanzarEsporas();
  ASSERT_EQ(Count("BolaEspora(Clone)"), 1);
  EXPECT_EQ(world.Scene().Find("BolaEspora(Clone)")->Position(), (engine::Vec3{-20, 0.625f, 1}));
}

}  // namespace
}  // namespace enemies_test
