/*
 * Checks thrown axes, and three components that act on a body's velocity: a forward push, a push
 * away from enemies and a slow-fall zone. The axe tests set the stock through the shared score
 * manager, throw through the player's controller and then follow the clone by its name in the
 * scene. The other tests attach the component to an object at run time, set its fields and compare
 * the velocity after a counted number of frames, because the effects repeat on every physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "game/player/CaidaLenta.h"
#include "game/player/ImpulsePlayer.h"
#include "game/player/LanzarHachas.h"
#include "game/player/PushBack.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

class Axes : public PlayerWorld {
 protected:
  void GiveAxes(int n) { game::ScoreManagerHachas::instance->ChangeScoreHachas(n); }
  int Stock() const { return game::ScoreManagerHachas::instance->scoreHachas; }
  engine::GameObject& Button() { return world.Object("HUD/Lanzar"); }
  // Looks the clone up anew on each call, so the result is null before a throw and again once the
  // axe is gone.
  engine::GameObject* Axe() { return world.Scene().Find("Hacha(Clone)"); }
};

TEST_F(Axes, TheLastAxeIsThrownForwardAndHidesTheButton) {
  GiveAxes(1);
  RunOneFrame();
  EXPECT_TRUE(Button().ActiveSelf());
  combo->BotonLanzarHachas();
  EXPECT_EQ(State(), "LanzarHacha");
  EXPECT_EQ(Stock(), 0);
  EXPECT_FALSE(Button().ActiveSelf());
  ASSERT_NE(Axe(), nullptr);
  // No frame has run since the throw, so the position is still exactly the launch point, one unit
  // from the player in z.
  EXPECT_EQ(Axe()->Position(), player->Position() + engine::Vec3(0, 0, 1));
  RunOneFrame();
  auto* axeBody = Axe()->GetComponent<engine::PhysicsBody>();
  // The throw is an impulse of 4, and an impulse divided by the mass gives the speed.
  EXPECT_NEAR(axeBody->Velocity().x, 4 / axeBody->Mass(), 1e-3);
  EXPECT_NEAR(axeBody->Velocity().y, 0, 1e-3);
}

TEST_F(Axes, FacingLeftTheAxeFliesLeft) {
  GiveAxes(2);
  // One frame of left input is enough to turn the player. The axis then goes back to 0, and the
  // facing stays left.
  Axis(-1);
  RunOneFrame();
  Axis(0);
  ASSERT_FALSE(combo->_facingRight);
  combo->BotonLanzarHachas();
  EXPECT_TRUE(Button().ActiveSelf()) << "one axe is left";
  RunOneFrame();
  auto* axeBody = Axe()->GetComponent<engine::PhysicsBody>();
  EXPECT_NEAR(axeBody->Velocity().x, -4 / axeBody->Mass(), 1e-3);
}

TEST_F(Axes, WithoutAxesThePressThrowsNothingAndHidesTheButton) {
  // Switched on by hand, so that the check below shows the press itself hiding it.
  Button().SetActive(true);
  combo->BotonLanzarHachas();
  EXPECT_FALSE(Button().ActiveSelf());
  EXPECT_EQ(Axe(), nullptr);
  EXPECT_EQ(Stock(), 0);
  EXPECT_NE(State(), "LanzarHacha");
}

TEST_F(Axes, AnAxeThatMeetsNothingIsGoneAfterItsLifetime) {
  GiveAxes(1);
  Axis(-1);
  RunOneFrame();
  Axis(0);
  player->GetComponent<engine::PhysicsBody>()->MovePosition({0, 10});  // above the crate's row
  RunOneFrame();
  combo->BotonLanzarHachas();
  RunOneFrame();
  ASSERT_NE(Axe(), nullptr);
  // Read from the axe itself, so the test follows whatever lifetime its template sets.
  const float lifetime = Axe()->GetComponent<game::LanzarHachas>()->lifetime;
  ASSERT_GT(lifetime, 0);
  // With a lifetime of 2 s and frames of 0.02 s this would be about 95 frames. The 0.2 s that
  // follow then cross the end of the lifetime.
  RunFrames(static_cast<int>((lifetime - 0.1f) / kDt));  // a little short of its lifetime
  EXPECT_NE(Axe(), nullptr);
  RunSeconds(0.2);
  EXPECT_EQ(Axe(), nullptr);
}

TEST_F(Axes, AnAxeDamagesTheFirstEnemyOnceAndVanishesASecondLater) {
  GiveAxes(1);
  RunOneFrame();
  combo->BotonLanzarHachas();
  engine::GameObject* axe = Axe();
  ASSERT_NE(axe, nullptr);
  auto& dummy = *world.Object("Dummy").GetComponent<DamageTaker>();
  // Stops at the first hit, so the times below count from the hit. The limit of 60 frames keeps a
  // miss from looping forever.
  for (int i = 0; i < 60 && dummy.hits == 0; ++i) RunOneFrame();
  ASSERT_EQ(dummy.hits, 1);
  EXPECT_EQ(dummy.total, 2);
  // The axe object outlives the hit by a second, but without its collider it can't strike again,
  // and without sprite and trail it can't be seen.
  EXPECT_FALSE(axe->GetComponent<engine::CircleCollider>()->Enabled());
  EXPECT_FALSE(axe->GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(axe->GetComponent<engine::TrailRenderer>()->Enabled());
  RunSeconds(0.9);
  EXPECT_EQ(dummy.hits, 1) << "the head it passes afterwards takes nothing";
  EXPECT_NE(Axe(), nullptr);
  RunSeconds(0.2);
  EXPECT_EQ(Axe(), nullptr);
}

TEST_F(Axes, AnAxeThroughSomethingElseDealsNoDamageAndVanishesASecondLater) {
  GiveAxes(1);
  Axis(-1);
  RunOneFrame();
  Axis(0);
  combo->BotonLanzarHachas();
  auto& crate = *world.Object("Crate").GetComponent<DamageTaker>();
  // Holds the frame of the first contact; -1 means none yet.
  int touched = -1;
  for (int i = 0; i < 60 && touched < 0; ++i) {
    RunOneFrame();
    // The crate takes no damage, so there is no hit to wait for and the contact is asked of the
    // collider.
    if (Axe()->GetComponent<engine::CircleCollider>()->IsTouching(
            *world.Object("Crate").GetComponent<engine::BoxCollider>()))
      touched = i;
  }
  ASSERT_GE(touched, 0);
  EXPECT_TRUE(Axe()->GetComponent<engine::SpriteRenderer>()->Enabled());
  // 52 frames of 0.02 s are 1.04 s, just over the second the axe has left.
  RunFrames(52);
  EXPECT_EQ(Axe(), nullptr);
  EXPECT_EQ(crate.hits, 0);
}

TEST_F(PlayerWorld, ImpulsePlayerPushesForwardOnEveryPhysicsStep) {
  combo->speed = 0;  // the controller zeroes the sideways speed first on each step
  auto* push = player->AddComponent<game::ImpulsePlayer>();
  push->_fuerzaX = 0.1f;
  push->_fuerzaY = 0.05f;
  RunOneFrame();
  const float step = 0.1f / body->Mass();
  EXPECT_NEAR(body->Velocity().x, step, 1e-4);
  Axis(-1);
  // The input read in the first frame acts in the second frame's step. The result is one step's
  // push and not a sum, because the controller clears the sideways speed before each push.
  RunFrames(2);
  EXPECT_NEAR(body->Velocity().x, -step, 1e-4);
  push->SetEnabled(false);
  RunOneFrame();
  EXPECT_NEAR(body->Velocity().x, 0, 1e-4);
}

class Pushed : public PlayerWorld {
 protected:
  // Builds a body that only PushBack can move: it has no gravity, and its trigger collider reports
  // overlaps without being pushed out of them.
  engine::PhysicsBody* MakePushed(engine::Vec2 at) {
    engine::GameObject* o = world.Scene().CreateObject("Pushed");
    o->SetLayer(engine::Layers::IndexOf("Props"));
    o->SetPosition({at, 0});
    auto* b = o->AddComponent<engine::PhysicsBody>();
    b->SetGravityScale(0);
    o->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    o->AddComponent<game::PushBack>()->fuerza = 0.5f;
    return b;
  }
};

TEST_F(Pushed, PushBackMovesItsBodyAwayFromTheEnemyOnEveryStepOfTheOverlap) {
  // The dummy stands at (4, 1), so the body is 0.2 to its right at the same height and the push is
  // purely sideways.
  engine::PhysicsBody* b = MakePushed({4.2f, 1});
  RunOneFrame();
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "Retroceso"), 1u);
  EXPECT_GT(b->Velocity().x, 0);
  EXPECT_NEAR(b->Velocity().y, 0, 1e-4);
  const float first = b->Velocity().x;
  RunOneFrame();
  // Nothing resets this body's speed between steps, so equal pushes add up.
  EXPECT_NEAR(b->Velocity().x, 2 * first, 1e-4);
}

TEST_F(Pushed, AnEnemyExactlyOnTheBodyPushesNothing) {
  // Same point as the dummy, so there is no direction to push in. The log line checked below
  // proves that the overlap was still noticed.
  engine::PhysicsBody* b = MakePushed({4, 1});
  RunFrames(3);
  EXPECT_GE(engine::Log::Count(engine::LogLevel::Info, "Retroceso"), 1u);
  EXPECT_EQ(b->Velocity(), engine::Vec2(0, 0));
}

TEST_F(PlayerWorld, ASlowFallZoneHoldsTheVelocityWhileThePlayerStays) {
  engine::GameObject* zone = world.Scene().CreateObject("Zona");
  zone->SetPosition({0, 4});
  // Centred at y = 4 and 6 high, the zone spans y = 1 to 7, so the player placed at y = 6 starts
  // inside it.
  zone->AddComponent<engine::BoxCollider>()->SetSize({3, 6});
  zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* slow = zone->AddComponent<game::CaidaLenta>();
  slow->_velocidad = {0, -0.5f};
  slow->_rb = body;
  PlaceAt({0, 6});
  RunFrames(2);  // the entry, then the first stay
  EXPECT_EQ(body->Velocity(), engine::Vec2(0, -0.5f));
  TapButton("Jump");  // the jump's speed lasts one step, then the stay overwrites it
  RunOneFrame();
  EXPECT_EQ(body->Velocity(), engine::Vec2(0, -0.5f));
  EXPECT_GE(engine::Log::Count(engine::LogLevel::Info, "Gordo"), 3u);
}

}  // namespace
}  // namespace player_test
