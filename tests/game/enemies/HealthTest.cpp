/*
 * Checks what a hit does to skeletons, slimes and spore plants: the life left, the logged line,
 * the flash, the knock-back, the drop, the stored mark and the removal of the body. Hit acts
 * without running a frame, so many checks follow it directly, while delayed effects are bracketed
 * by one wait that ends just before they are due and one that ends just after. Those waits add up
 * within a test, so changing one shifts all the later ones.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "game/enemies/HealtBaba.h"
#include "game/enemies/HealthSpora.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

constexpr const char* kSkeleton = "Esqueletos/Esqueleto";
constexpr const char* kCoin = "MonedaCofre(Clone)";

class Health : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_health.json");
    RunOneFrame();
  }
  game::EnemyHealth& Life(const char* path) { return *Object(path).GetComponent<game::EnemyHealth>(); }
  engine::Vec2 Velocity(const char* path) { return Object(path).GetComponent<engine::PhysicsBody>()->Velocity(); }
  // The number follows the text with no space, so Line("2") ends in "actual2".
  static std::string Line(const char* life) { return std::string("recibido daño en ENEMY, vida actual") + life; }
};

TEST_F(Health, ThreeHitsOfOneCountDownInTheLogAndTheThirdKills) {
  Hit(kSkeleton);
  EXPECT_EQ(LogCount(Line("2")), 1u);
  EXPECT_EQ(State(kSkeleton), "Idle");
  RunOneFrame();
  Hit(kSkeleton);
  EXPECT_EQ(LogCount(Line("1")), 1u);
  EXPECT_FALSE(Store().HasKey("Esqueleto"));
  RunOneFrame();
  Hit(kSkeleton);
  EXPECT_EQ(LogCount(Line("0")), 1u);
  EXPECT_EQ(Life(kSkeleton).totalhealth, 0);
  EXPECT_EQ(Store().GetString("Esqueleto"), "true");
  EXPECT_EQ(State(kSkeleton), "DeadEnemy");
  EXPECT_TRUE(Anim(kSkeleton).GetBool("Muerte"));
  EXPECT_FALSE(Anim(kSkeleton).GetBool("Defensa"));
  // Together with the next wait this brackets the removal: still there at 1.9 s, gone by 2.05 s.
  RunSeconds(1.9f);
  EXPECT_TRUE(Exists(kSkeleton));
  RunSeconds(0.15f);
  EXPECT_FALSE(Exists(kSkeleton));
}

TEST_F(Health, EveryHitFlashesAndKnocksBackAndAnOverkillLeavesZero) {
  // A hit of zero takes no life, yet it flashes, knocks back and logs like any other.
  Hit(kSkeleton, 0);
  EXPECT_EQ(Tint(kSkeleton), engine::Color::Red());
  EXPECT_EQ(Velocity(kSkeleton), engine::Vec2(1.5f, 2));  // world axes, (FuerzaX, FuerzaY) / mass
  EXPECT_EQ(Life(kSkeleton).totalhealth, 3);
  EXPECT_EQ(LogCount(Line("3")), 1u);
  Hit(kSkeleton, 7);
  // The second push adds to the first, 1.5 + 1.5 and 2 + 2, with no frame in between to change the
  // speed.
  EXPECT_EQ(Velocity(kSkeleton), engine::Vec2(3, 4)) << "the killing hit knocks back too";
  EXPECT_EQ(Life(kSkeleton).totalhealth, 0);
  EXPECT_EQ(LogCount(Line("0")), 1u);
}

TEST_F(Health, OverlappingFlashesTurnWhiteWithTheFirst) {
  Hit(kSkeleton);
  // The flashes overlap: the first runs from 0 to 0.2 s, the second from 0.1 to 0.3 s. At 0.22 s
  // the tint is already white, so the first one's end also cuts the second short.
  RunSeconds(0.1f);
  Hit(kSkeleton);
  EXPECT_EQ(Tint(kSkeleton), engine::Color::Red());
  RunFrames(7);  // 13 frames, about 0.22 s, after the first hit
  EXPECT_EQ(Tint(kSkeleton), engine::Color::White());
  RunSeconds(0.15f);  // past the second hit's 0.2 s
  EXPECT_EQ(Tint(kSkeleton), engine::Color::White());
}

TEST_F(Health, TheDropFallsOutAfterItemDelayWhereTheBodyHasSlid) {
  Hit(kSkeleton, 3);
  // The drop is due at 0.5 s, so there is none at 0.45 s and one at 0.55 s.
  RunSeconds(0.45f);
  EXPECT_EQ(Count(kCoin), 0);
  RunSeconds(0.1f);
  ASSERT_EQ(Count(kCoin), 1);
  // The knock-back carried the body on at (1.5, 2) units per second; the coin appeared where
  // it stood 0.5 s after the death, and does not follow it.
  engine::Vec3 coin = world.Scene().Find(kCoin)->Position();
  // Half a second of sliding gives 1.5 * 0.5 = 0.75 across and 2 * 0.5 = 1.0 up.
  EXPECT_NEAR(coin.x, 0.75f, 0.03f);
  EXPECT_NEAR(coin.y, 1.0f, 0.04f);
  RunSeconds(1);
  EXPECT_EQ(world.Scene().Find(kCoin)->Position(), coin);
  RunSeconds(1);
  EXPECT_FALSE(Exists(kSkeleton));
  EXPECT_EQ(Count(kCoin), 1) << "the drop outlives the enemy";
}

TEST_F(Health, ADropDueAfterTheBodyIsGoneNeverComes) {
  Hit("Esqueletos/Esqueleto (1)");
  RunSeconds(3);
  EXPECT_FALSE(Exists("Esqueletos/Esqueleto (1)"));
  EXPECT_EQ(Count(kCoin), 0);
}

TEST_F(Health, ADeadEnemyTakesNoMoreHits) {
  Hit(kSkeleton, 3);
  const engine::Vec2 slide = Velocity(kSkeleton);
  // The killing hit has already set the mark and written its line. Both are wiped so that anything
  // a further hit added would show.
  Store().DeleteKey("Esqueleto");
  engine::Log::Clear();
  // Outlasts the killing hit's 0.2 s flash; otherwise the tint would still be red and prove
  // nothing about the next hit.
  RunSeconds(0.3f);
  Hit(kSkeleton);
  EXPECT_EQ(Velocity(kSkeleton), slide) << "no knock-back";
  EXPECT_EQ(Tint(kSkeleton), engine::Color::White()) << "no flash";
  EXPECT_EQ(engine::Log::Lines().size(), 0u);
  EXPECT_FALSE(Store().HasKey("Esqueleto"));
  // Now 1.8 s after the death, well past the 0.5 s drop delay, so a second drop would have
  // appeared.
  RunSeconds(1.5f);
  EXPECT_EQ(Count(kCoin), 1) << "one enemy, one drop";
}

TEST_F(Health, AnEnemyAlreadyAtZeroDiesOnAHitOfZeroAndIsMarkedOutsideAnyGroup) {
  Hit("Suelto", 0);
  EXPECT_EQ(State("Suelto"), "DeadEnemy");
  EXPECT_EQ(Store().GetString("Suelto"), "true");
  EXPECT_EQ(Object("Suelto").GetComponent<engine::PhysicsBody>()->Velocity(), engine::Vec2(0, 1));
}

TEST_F(Health, ASlimeCountsWholeHitsDropsAndComesBackUnmarked) {
  auto& slime = *Object("Babas/Baba").GetComponent<game::HealtBaba>();
  EXPECT_EQ(slime.health, 2);
  Hit("Babas/Baba");
  EXPECT_EQ(LogCount(Line("1")), 1u);
  EXPECT_EQ(Tint("Babas/Baba"), engine::Color::Red());
  // Four against the one life left stops at zero instead of going negative.
  Hit("Babas/Baba", 4);
  EXPECT_EQ(slime.health, 0);
  EXPECT_EQ(LogCount(Line("0")), 1u);
  EXPECT_EQ(State("Babas/Baba"), "MuerteBaba");
  EXPECT_EQ(Velocity("Babas/Baba"), engine::Vec2(0, 0)) << "no knock-back";
  EXPECT_FALSE(Store().HasKey("Baba"));
  RunSeconds(0.55f);
  EXPECT_EQ(Count(kCoin), 1);
  // Reaches 1.95 s after the death with the slime still there; the next 0.15 s takes it past 2 s.
  RunSeconds(1.4f);
  EXPECT_TRUE(Exists("Babas/Baba"));
  RunSeconds(0.15f);
  EXPECT_FALSE(Exists("Babas/Baba"));
}

TEST_F(Health, ASporePlantStopsFiringSaysGoodbyeAndGoesAfterThreeSeconds) {
  auto& plant = *Object("Esporas/Espora").GetComponent<game::HealthSpora>();
  EXPECT_EQ(plant.health, 2);
  Hit("Esporas/Espora", 2);
  EXPECT_EQ(plant.health, 0);
  EXPECT_EQ(LogCount(Line("0")), 1u);
  EXPECT_EQ(Store().GetString("Espora"), "true");
  EXPECT_FALSE(Object("Esporas/Espora/Disparo").ActiveSelf());
  EXPECT_EQ(State("Esporas/Espora"), "DeadEnemy");
  // The trigger is set but not yet used, so the plant is still in DeadEnemy; by 0.7 s it has moved
  // on to Adios.
  EXPECT_TRUE(Anim("Esporas/Espora").IsTriggerSet(engine::Intern("AdiosEspora")));
  RunSeconds(0.7f);
  EXPECT_EQ(State("Esporas/Espora"), "Adios");
  // Adds up to 2.8 s, and the next wait to 3.05 s, on either side of the three seconds.
  RunSeconds(2.1f);
  EXPECT_TRUE(Exists("Esporas/Espora"));
  RunSeconds(0.25f);
  EXPECT_FALSE(Exists("Esporas/Espora"));
  EXPECT_EQ(Count(kCoin), 0);
}

}  // namespace
}  // namespace enemies_test
