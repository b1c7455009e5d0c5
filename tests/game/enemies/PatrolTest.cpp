#include <gtest/gtest.h>

#include "game/enemies/SkullPatrol.h"
#include "game/enemies/WarriorDefensa.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

constexpr const char* kOnPlatform = "Babas/Baba";
constexpr const char* kToWall = "Babas/Baba (1)";
constexpr const char* kWarrior = "Warriors/Guerrero";

class Patrol : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_patrol.json");
    RunOneFrame();
  }
  game::GroundPatrol& Walker(const char* path) { return *Object(path).GetComponent<game::GroundPatrol>(); }
  float VelocityX(const char* path) { return Object(path).GetComponent<engine::PhysicsBody>()->Velocity().x; }
  // Frames until the walker faces the other way; -1 when it does not within `limit`.
  int FramesUntilTurn(const char* path, int limit) {
    const float facing = FacingX(path);
    for (int i = 1; i <= limit; ++i) {
      RunOneFrame();
      if (FacingX(path) != facing) return i;
    }
    return -1;
  }
};

TEST_F(Patrol, WalksAtWalkSpeedTimesTheStepLengthAndTurnsOnlyAtThePlatformsEdge) {
  RunFrames(10);
  EXPECT_NEAR(VelocityX(kOnPlatform), 50 * 0.02f, 0.05f);
  EXPECT_EQ(State(kOnPlatform), "WalkingBABA");
  // From the middle of a 6-unit platform to its right edge at 1 unit per second: no turn on
  // the flat, one when the probe ahead of the feet leaves the floor.
  ASSERT_GT(FramesUntilTurn(kOnPlatform, 240), 120);
  EXPECT_GT(X(kOnPlatform), 2.6f);
  EXPECT_LT(X(kOnPlatform), 3.0f);
  EXPECT_LT(Walker(kOnPlatform).WalkSpeed, 0);
  // It walks back across the platform, and the probe marker went round with it.
  RunSeconds(1);
  EXPECT_LT(VelocityX(kOnPlatform), 0);
  EXPECT_LT(X(kOnPlatform), 2.0f);
  EXPECT_FALSE(Walker(kOnPlatform).mustTurn);
  EXPECT_LT(Object("Babas/Baba/Suelo").Position().x, X(kOnPlatform));
  EXPECT_GT(Object("Babas/Baba").Position().y, 4.5f) << "still on the platform";
}

TEST_F(Patrol, TurnsWhereItsBodyTouchesAWallAndWalksAway) {
  // From x = -7 toward the wall's face at x = -10: no turn on the flat.
  ASSERT_GT(FramesUntilTurn(kToWall, 300), 120);
  EXPECT_LT(X(kToWall), -9.5f);
  // A frame without a physics step still sees the last step's touch and turns it once more;
  // the step after that settles it, walking away.
  RunFrames(4);
  EXPECT_GT(Walker(kToWall).WalkSpeed, 0);
  EXPECT_EQ(FacingX(kToWall), 1);
  // It leaves the wall and keeps going the other way.
  EXPECT_EQ(FramesUntilTurn(kToWall, 120), -1);
  EXPECT_GT(X(kToWall), -8.5f);
  EXPECT_GT(VelocityX(kToWall), 0.5f);
}

TEST_F(Patrol, AWalkSpeedOfZeroStandsStillInTheWalkingState) {
  const float x = X("Babas/Baba (2)");
  RunSeconds(1);
  EXPECT_NEAR(X("Babas/Baba (2)"), x, 1e-3f);
  EXPECT_EQ(State("Babas/Baba (2)"), "WalkingBABA");
}

TEST_F(Patrol, TwoEntriesWithinAThrowThrowTwiceAndTurnTwice) {
  RunSeconds(0.5f);
  const float facing = FacingX(kOnPlatform);
  const engine::Vec2 here = Object(kOnPlatform).Position().XY();
  Put("Player", here + engine::Vec2(1.2f, 0));
  EXPECT_FALSE(Walker(kOnPlatform).mustPatrol);
  EXPECT_EQ(State(kOnPlatform), "AtackBABA");
  ASSERT_EQ(Count("Charco(Clone)"), 1);
  // The blob lands at the thrower's feet (the spawn marker's offset, not mirrored).
  engine::Vec3 puddle = world.Scene().Find("Charco(Clone)")->Position();
  EXPECT_NEAR(puddle.y, 4.0f, 0.02f);
  EXPECT_NEAR(puddle.x, here.x, 0.1f);
  Put("Player", {30, 0.6f});
  RunSeconds(0.4f);
  Put("Player", Object(kOnPlatform).Position().XY() + engine::Vec2(-1.2f, 0));
  EXPECT_EQ(Count("Charco(Clone)"), 2);
  Put("Player", {30, 0.6f});
  RunSeconds(0.85f);  // the first throw's 1.3 s are over: one turn
  EXPECT_EQ(FacingX(kOnPlatform), -facing);
  EXPECT_TRUE(Walker(kOnPlatform).mustPatrol);
  RunSeconds(0.5f);  // and the second's
  EXPECT_EQ(FacingX(kOnPlatform), facing);
  EXPECT_EQ(State(kOnPlatform), "WalkingBABA");
}

TEST_F(Patrol, TheWarriorHoldsItsShieldWhileThePlayerStaysAndThenWalksOn) {
  RunSeconds(0.5f);
  EXPECT_LT(VelocityX(kWarrior), -0.5f) << "a positive WalkSpeed walks it left";
  Put("Player", Object(kWarrior).Position().XY() + engine::Vec2(-1.0f, 0));
  RunSeconds(1);
  EXPECT_FALSE(Walker(kWarrior).mustPatrol);
  EXPECT_EQ(State(kWarrior), "Defensa");
  EXPECT_NEAR(VelocityX(kWarrior), 0, 0.05f) << "nothing keeps it walking; friction stops it";
  const float x = X(kWarrior);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(kWarrior), x, 0.01f);
  Put("Player", {30, 0.6f});
  EXPECT_TRUE(Walker(kWarrior).mustPatrol);
  EXPECT_EQ(State(kWarrior), "WalkingEscudo");
  RunSeconds(0.3f);
  EXPECT_LT(VelocityX(kWarrior), -0.5f) << "on in the direction it was walking";
}

TEST_F(Patrol, TheWarriorsWalkPausesBehindItsShield) {
  // Its walking animation starts WaitSecond near the end of every 2 s cycle.
  RunSeconds(1.8f);
  EXPECT_TRUE(Walker(kWarrior).mustPatrol);
  RunSeconds(0.2f);
  EXPECT_FALSE(Walker(kWarrior).mustPatrol);
  EXPECT_EQ(State(kWarrior), "IdleDefensa");
  RunSeconds(1.2f);
  EXPECT_TRUE(Walker(kWarrior).mustPatrol);
  EXPECT_EQ(State(kWarrior), "WalkingEscudo");
}

}  // namespace
}  // namespace enemies_test
