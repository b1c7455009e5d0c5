/*
 * Runs the arrival portals, the homing portal and the slow-motion areas in a scene without
 * gravity. Portal times count from the fixture's first frame, because that frame starts the
 * portals. The slow-motion tests reuse the same scene and work on one shared pair, the game's time
 * scale and its physics step. An area or a knight saves that pair when it is made and writes it
 * back later, so the order of making, slowing and restoring decides which values remain.
 */
#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "game/bosses/HealtMiniBoss.h"
#include "game/bosses/PortalBossEscena4.h"
#include "game/bosses/PortalInstanciar.h"
#include "game/bosses/SlowMotion.h"
#include "tests/game/bosses/BossWorld.h"

namespace bosses_test {
namespace {

using engine::Time;
using engine::Vec2;

// The player arriving through a portal, a second arrival portal without its energy effect,
// the homing portal and a slow-motion area; no gravity.
class Portals : public BossWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load("bosses_portals.json"));
    player = &Object("Player");
    RunOneFrame();  // the first frame starts the portals
    start = Time::Now();
  }
  // Counts on frames of kDt, so on full game speed. The 1e-6 keeps a rounding error in the summed
  // time from costing or adding a frame.
  void RunUntilJustBefore(double t) {
    while (Time::Now() + kDt < t - 1e-6) RunOneFrame();
  }
  // Game time of the first frame on which `path` is active, from the start.
  double ShownAt(const std::string& path, double limit) {
    while (!Active(path) && Time::Now() < start + limit) RunOneFrame();
    // If the path does not show up, the result is about `limit`, which then fails the caller's
    // comparison.
    return Time::Now() - start;
  }

  double start = 0;
  engine::GameObject* player = nullptr;
};

TEST_F(Portals, TheArrivingPlayerIsHiddenWhileTheEnergyThenThePortalAppearAndComesBackAfterTheirTime) {
  EXPECT_FALSE(player->ActiveSelf()) << "the player starts inside the portal's area";
  // These times all count from the start and not from the step before: energy at 2 s, portal at 4
  // s, player at 6 s.
  EXPECT_NEAR(ShownAt("PortalLlegada/Energia", 10), 2, kDt + 1e-3);
  EXPECT_NEAR(ShownAt("PortalLlegada/Portal", 10), 4, kDt + 1e-3);
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_NEAR(ShownAt("Player", 10), 6, 2 * kDt + 1e-3) << "time = 2 s after the portal";
  EXPECT_FALSE(Object("PortalLlegada").GetComponent<engine::CircleCollider>()->Enabled());

  // Walking through it afterwards hides no one.
  Place(*player, {3, 0});
  // The frames spent outside let the portal see the player leave, so that coming back is a new
  // entry.
  RunFrames(2);
  Place(*player, {0, 0});
  RunFrames(2);
  EXPECT_TRUE(player->ActiveSelf());
}

TEST_F(Portals, EveryEntryBeforeTheEndHidesThePlayerAgainAndTheEndShowsThemOnce) {
  // 4.5 s lies between the portal's appearance at 4 s and the player's return at 6 s.
  RunGameSeconds(4.5);
  player->SetActive(true);  // shown by something else, still inside
  Place(*player, {3, 0});
  RunFrames(2);
  Place(*player, {0, 0});
  RunFrames(2);
  EXPECT_FALSE(player->ActiveSelf());
  // The new entry does not put the end off: the clock passes 6 s here and the player is back.
  RunGameSeconds(2);
  EXPECT_TRUE(player->ActiveSelf());
}

TEST_F(Portals, WithoutItsEnergyEffectThePortalShowsAfterTwoSeconds) {
  EXPECT_NEAR(ShownAt("PortalSinEnergia/Portal", 10), 2, kDt + 1e-3);
  EXPECT_FALSE(Active("PortalSinEnergia/Energia"));
  // The test switches this object off itself, so finding it active later shows that the portal
  // brought it back.
  Object("Testigo").SetActive(false);
  RunGameSeconds(1.1);
  EXPECT_TRUE(Object("Testigo").ActiveSelf()) << "its player comes back 1 s after the portal";
}

TEST_F(Portals, TheHomingPortalLiesStillAndUntouchableForSixSecondsThenFollowsThePlayer) {
  engine::GameObject& portal = Object("PortalPerseguidor");
  auto* homing = portal.GetComponent<game::PortalBossEscena4>();
  const Vec2 rest = portal.Position().XY();
  EXPECT_EQ(homing->target.Get(), player);
  RunUntilJustBefore(start + 6);
  EXPECT_EQ(portal.Position().XY(), rest);
  EXPECT_FALSE(portal.GetComponent<engine::CircleCollider>()->Enabled());
  EXPECT_FALSE(homing->_shot);
  // Three frames carry the clock over the six-second mark, where the collider and the chase come
  // on.
  RunFrames(3);
  EXPECT_TRUE(homing->_shot);
  EXPECT_TRUE(portal.GetComponent<engine::CircleCollider>()->Enabled());
  const float before = (portal.Position().XY() - player->Position().XY()).Length();
  RunSeconds(0.2);
  const float after = (portal.Position().XY() - player->Position().XY()).Length();
  // The 0.2 s hold ten physics steps, and as the portal heads straight for the player, the gap
  // shrinks by the full distance covered.
  EXPECT_NEAR(before - after, 10 * homing->speed * Time::PhysicsStep(), 1e-3);
}

// SlowMotion and the knight's death both write the game's time: each restores what it saved.
class SlowMotionArea : public Portals {
 protected:
  game::SlowMotion* Area() { return Object("CamaraLenta").GetComponent<game::SlowMotion>(); }
  // The component saves the time values as it is added, so callers set the scale and step first.
  // The slow speed can follow, since it is read when time is slowed.
  game::SlowMotion* MakeArea(float velocidad) {
    auto* area = Object("Testigo").AddComponent<game::SlowMotion>();
    area->_velocidad = velocidad;
    return area;
  }
};

TEST_F(SlowMotionArea, EnteringSlowsTheGameUntilTimeIsGivenBackAndTwiceIsLikeOnce) {
  player->SetActive(true);
  // The arrival ends at 6 s; until then the portal could still hide or show the player.
  RunGameSeconds(7);  // the arrival is over
  Place(*player, {30, 0});
  RunFrames(2);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.4f);
  // The step is multiplied by the saved scale, 0.02 * 1, and not by the new 0.4.
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f) << "saved at full speed: the step stays";
  Place(*player, {36, 0});
  RunFrames(2);
  Place(*player, {30, 0});
  RunFrames(2);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.4f);
  RunGameSeconds(3);
  EXPECT_FLOAT_EQ(Time::Scale(), 0.4f) << "no restore of its own";
  Area()->VolverTiempo();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Time::PhysicsStep(), 0.02f);
}

TEST_F(SlowMotionArea, BoundMethodsStopAndRestoreTime) {
  auto* pause = MakeArea(0);
  // Calling by name checks the binding as well as the effect.
  engine::InvokeMethod(*pause, engine::Intern("PararTiempo"), {});
  EXPECT_EQ(Time::Scale(), 0);
  const double frozen = Time::Now();
  // Frames go on running while game time stands still at scale 0.
  RunSeconds(0.2);
  EXPECT_EQ(Time::Now(), frozen);
  engine::InvokeMethod(*pause, engine::Intern("VolverTiempo"), {});
  EXPECT_EQ(Time::Scale(), 1);
  RunOneFrame();
  EXPECT_GT(Time::Now(), frozen);
}

TEST_F(SlowMotionArea, AnAreaMadeWhileTimeWasSlowSlowsFromAndRestoresThoseValues) {
  Time::SetScale(0.5f);
  Time::SetPhysicsStep(0.02f);
  auto* area = MakeArea(0.25f);
  // Going back to full speed first shows that the area works from the values it saved, 0.5 and
  // 0.02, and not from the current ones.
  Time::SetScale(1);
  area->PararTiempo();
  EXPECT_FLOAT_EQ(Time::Scale(), 0.25f);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f) << "the saved step times the saved scale";
  area->VolverTiempo();
  EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
}

TEST_F(SlowMotionArea, AnAreaMadeWhileTheGameWasStoppedNeverRestoresAStopNorAZeroStep) {
  Time::SetScale(0);
  auto* area = MakeArea(0.5f);
  Time::SetScale(1);
  Time::SetPhysicsStep(0.01f);  // another writer's step
  area->PararTiempo();
  EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
  // The saved scale is 0, so the product 0.02 * 0 would be 0. That step is not written, and the
  // other writer's 0.01 remains.
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f) << "no step of 0: the step stays as it was";
  area->VolverTiempo();
  EXPECT_EQ(Time::Scale(), 1) << "restoring a stop would freeze the game for good";
  // The step saved when the area was made was a valid 0.02, so it does come back, over the other
  // writer's 0.01.
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
}

TEST_F(SlowMotionArea, TheLastWriterWinsAndEachRestoresOnlyWhatItSaved) {
  auto* area = MakeArea(0.5f);
  area->PararTiempo();
  // A knight made during the slow-down saves the slowed values...
  auto* knight = Object("Testigo").AddComponent<game::HealtMiniBoss>();
  knight->_velocidad = 0.2f;
  EXPECT_FLOAT_EQ(knight->_backUpScaleTime, 0.5f);
  area->VolverTiempo();
  EXPECT_EQ(Time::Scale(), 1);
  // ...and its death puts those back, after its own slow motion.
  knight->totalhealth = 1;
  knight->AddDamage(1);
  RunGameSeconds(0.2);
  // The knight's slow stretch runs from 0.1 to 0.4 s after its death, so this looks inside it and
  // the next check, about 0.6 s on, after it.
  EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f);
  RunGameSeconds(0.4);
  // The game ends at half speed although the area had already restored 1, because the knight puts
  // back the 0.5 it saw when it was made.
  EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
}

}  // namespace
}  // namespace bosses_test
