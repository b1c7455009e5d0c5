/*
 * Plays the lair's entrance cinematic and the castle figure's sequence in a loaded scene, and
 * checks what each one shows at given game times. A test moves the player into a trigger, runs
 * frames of 0.02 seconds and reads the scene's objects, their animators and the ConversationWatch
 * that records when conversations start and end. Scheduled events are pinned from both sides: time
 * runs to the last frame before the event, where nothing may have changed yet, then a few frames
 * further, where it must have. The sorcerer's pointers are null until Enter() has run, so a test
 * that uses them calls it first.
 */
#include <gtest/gtest.h>

#include "engine/physics/Joints.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/bosses/BossCinematica.h"
#include "game/bosses/CinematicCastillo1.h"
#include "game/bosses/CinematicaBoss.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/dialogue/NpcAndar.h"
#include "tests/game/bosses/BossWorld.h"

namespace bosses_test {
namespace {

using engine::Time;
using engine::Vec2;

// The lair's entrance: the trigger with its cinematic camera and smoke, the sorcerer with
// its two waypoints and the portal it summons; and, further west, the castle's waiting figure.
class Entrance : public BossWorld {
 protected:
  // A failed load ends SetUp, and gtest then skips the test body, so the pointers are not used
  // unset. The watch is attached before a test moves the player, so it hears the first
  // conversation too.
  void SetUp() override {
    ASSERT_TRUE(Load("bosses_entrance.json"));
    RunFrames(2);
    player = &Object("Player");
    talk = ConversationWatch::On(Object("Dialogos"));
  }
  // The player steps into the entrance: the cinematic starts.
  void Enter() {
    // Each move is followed by at least one frame, because a physics step has to see the player in
    // its new place before the trigger can react.
    Place(*player, {0, 0.55f});
    RunFrames(2);
    Place(*player, {-6, 0.55f});
    RunOneFrame();
    boss = &Object("EntradaJefe/Cinematica/Hechicero");
    walk = boss->GetComponent<game::BossCinematica>();
  }
  // Stops on the last frame before t, so the next frame is the first at or after it. For t =
  // entered + 1 the clock stops at entered + 0.98, since 0.98 + 0.02 is no longer below the limit.
  // The 1e-6 keeps rounding in the summed times from letting one frame too many through. A t
  // already reached runs no frame.
  void RunUntilJustBefore(double t) {
    while (Time::Now() + kDt < t - 1e-6) RunOneFrame();
  }
  // Lets the sorcerer walk to its first waypoint; returns the game time of the arrival.
  double ArriveAtFirstWaypoint() {
    // The limit of 1000 frames, 20 seconds of steps, turns a walk that never arrives into a failed
    // expectation instead of an endless loop.
    for (int i = 0; i < 1000 && talk->started.empty(); ++i) RunOneFrame();
    EXPECT_EQ(talk->started.size(), 1u);
    return talk->started.empty() ? 0 : talk->started.back();
  }
  engine::Camera* MainCamera() { return Object("Main Camera").GetComponent<engine::Camera>(); }
  engine::VirtualCamera* LiveShot() { return world.Scene().System<engine::CameraBrain>()->LiveShot(); }

  engine::GameObject* player = nullptr;
  engine::GameObject* boss = nullptr;
  game::BossCinematica* walk = nullptr;
  ConversationWatch* talk = nullptr;
};

TEST_F(Entrance, TheCinematicWaitsHiddenThenSmokeRisesAndItsCameraTakesOverAfterAFewTenths) {
  EXPECT_FALSE(Active("EntradaJefe/CamaraCinematica"));
  EXPECT_FALSE(Active("EntradaJefe/Cinematica"));
  EXPECT_FALSE(Active("EntradaJefe/Humo"));
  auto* cinematic = Object("EntradaJefe").GetComponent<game::CinematicaBoss>();
  EXPECT_EQ(cinematic->vcam.Get(), Object("EntradaJefe/CamaraCinematica").GetComponent<engine::VirtualCamera>());
  EXPECT_EQ(LiveShot(), Object("Seguimiento").GetComponent<engine::VirtualCamera>());

  Place(*player, {0, 0.55f});
  RunOneFrame();
  const double entered = Time::Now();
  EXPECT_TRUE(Active("EntradaJefe/Humo"));
  EXPECT_TRUE(Active("EntradaJefe/Cinematica"));
  // The camera is due 0.3 seconds after the entry: at 0.28 it is still off, and two frames later,
  // at 0.32, it must be on.
  RunUntilJustBefore(entered + 0.3);
  EXPECT_FALSE(Active("EntradaJefe/CamaraCinematica"));
  RunFrames(2);
  EXPECT_TRUE(Active("EntradaJefe/CamaraCinematica"));
  EXPECT_EQ(LiveShot(), cinematic->vcam.Get()) << "the cinematic camera drives the view";
}

TEST_F(Entrance, EveryEntryRunsTheCinematicAgain) {
  Enter();
  // Enter() has left the player outside. The smoke is switched off by hand, so seeing it again
  // after the next entry shows a second run.
  Object("EntradaJefe/Humo").SetActive(false);
  Object("EntradaJefe/CamaraCinematica").SetActive(false);
  Place(*player, {0, 0.55f});
  RunOneFrame();
  EXPECT_TRUE(Active("EntradaJefe/Humo"));
  RunGameSeconds(0.4);
  EXPECT_TRUE(Active("EntradaJefe/CamaraCinematica"));
}

TEST_F(Entrance, TheSorcererWalksToItsWaypointAndStartsItsConversationOnArriving) {
  Enter();
  auto* sprite = boss->GetComponent<engine::SpriteRenderer>();
  auto* animator = boss->GetComponent<engine::Animator>();
  EXPECT_TRUE(walk->_isWalking);
  EXPECT_TRUE(sprite->flipX);
  const float x = boss->Position().x;
  // Ten frames of 0.02 seconds. The difference is old x minus new x, so it is positive only for a
  // walk to the left, which goes with flipX being set.
  RunSeconds(0.2);
  EXPECT_NEAR(x - boss->Position().x, 10 * walk->speed * kDt, 1e-3);

  ArriveAtFirstWaypoint();
  const Vec2 waypoint = Object("EntradaJefe/Cinematica/Punto 1").Position().XY();
  EXPECT_LT((boss->Position().XY() - waypoint).Length(), walk->distanciaMinima + 1e-4);
  EXPECT_FALSE(walk->_isWalking);
  EXPECT_TRUE(animator->GetBool("Idle"));
  // The index moves on at the arrival itself, not when the walk resumes: 1 now names Punto 2. The
  // two seconds that follow show that standing near the reached waypoint neither moves the
  // sorcerer nor starts the talk again.
  EXPECT_EQ(walk->siguentePunto, 1);
  const Vec2 standing = boss->Position().XY();
  RunGameSeconds(2);
  EXPECT_EQ(boss->Position().XY(), standing);
  EXPECT_EQ(talk->started.size(), 1u);
}

TEST_F(Entrance, TheWaypointIndexWrapsToTheFirstAfterTheLast) {
  Enter();
  // Index 1 is Punto 2, the last one. Set down exactly on it, the sorcerer is within
  // distanciaMinima at once, so a single frame counts as an arrival.
  walk->siguentePunto = 1;
  Place(*boss, Object("EntradaJefe/Cinematica/Punto 2").Position().XY());
  RunOneFrame();
  EXPECT_EQ(walk->siguentePunto, 0);
  EXPECT_EQ(talk->started.size(), 1u);
}

TEST_F(Entrance, TheEndButtonSummonsThePortalTheSorcererVanishesIntoItAndTheCinematicIsClearedOnSchedule) {
  Enter();
  const double arrived = ArriveAtFirstWaypoint();
  (void)arrived;
  auto* sprite = boss->GetComponent<engine::SpriteRenderer>();
  auto* animator = boss->GetComponent<engine::Animator>();
  walk->BotonTerminarDialogo();
  // The schedule counts from this press: walking on at 5 seconds, camera off at 13, portal off at
  // 15, the whole cinematic gone at 20. Only the vanishing counts from the touch.
  const double pressed = Time::Now();
  EXPECT_FALSE(sprite->flipX) << "the next waypoint is to its right";
  EXPECT_TRUE(animator->GetBool("Portal"));
  EXPECT_TRUE(Active("EntradaJefe/Cinematica/Portal"));
  EXPECT_FALSE(walk->_isWalking);

  RunUntilJustBefore(pressed + 5);
  EXPECT_FALSE(walk->_isWalking);
  RunFrames(2);
  EXPECT_TRUE(walk->_isWalking);
  EXPECT_FALSE(animator->GetBool("Portal"));

  // It walks on into the portal, which holds it while it spins and shrinks away.
  auto* joint = Object("EntradaJefe/Cinematica/Portal").GetComponent<engine::FixedJoint>();
  // The joint being enabled is the sign of the catch, so touched is the time of that very frame.
  for (int i = 0; i < 400 && !joint->Enabled(); ++i) RunOneFrame();
  ASSERT_TRUE(joint->Enabled());
  const double touched = Time::Now();
  EXPECT_EQ(joint->ConnectedBody(), boss->GetComponent<engine::PhysicsBody>());
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(0.8f, 0.8f, 0));
  EXPECT_EQ(boss->LocalRotation(), 45);
  // The turn grows in steps of 45 degrees: 45 at the touch, 90 by 0.18 seconds, 135 at 0.2, when
  // the scale is down from 0.8 to 0.4.
  RunUntilJustBefore(touched + 0.2);
  EXPECT_EQ(boss->LocalRotation(), 90);
  RunOneFrame();
  EXPECT_EQ(boss->LocalRotation(), 135);
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(0.4f, 0.4f, 0));
  RunUntilJustBefore(touched + 1.1);
  EXPECT_TRUE(sprite->Enabled());
  RunOneFrame();
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(0.1f, 0.1f, 0));
  // The angle is kept as summed, not wrapped: eight steps of 45 read 360, not 0. Vanishing
  // switches off the sprite alone; the object itself stays active.
  EXPECT_EQ(boss->LocalRotation(), 360);
  EXPECT_FALSE(sprite->Enabled());
  EXPECT_EQ(talk->started.size(), 1u) << "held by the portal, it never reaches the next waypoint";

  const Vec2 caught = boss->Position().XY();
  RunUntilJustBefore(pressed + 13);
  EXPECT_TRUE(Active("EntradaJefe/CamaraCinematica"));
  EXPECT_TRUE(boss->ActiveSelf());
  RunFrames(2);
  EXPECT_FALSE(Active("EntradaJefe/CamaraCinematica"));
  EXPECT_EQ(LiveShot(), Object("Seguimiento").GetComponent<engine::VirtualCamera>()) << "the view is given back";
  RunUntilJustBefore(pressed + 15);
  EXPECT_TRUE(Active("EntradaJefe/Cinematica/Portal"));
  RunFrames(2);
  EXPECT_FALSE(Active("EntradaJefe/Cinematica/Portal"));
  RunUntilJustBefore(pressed + 20);
  EXPECT_EQ(boss->Position().XY(), caught) << "with the portal gone, the vanishing sorcerer stays where it was caught";
  EXPECT_EQ(talk->started.size(), 1u) << "it never reaches its next waypoint to talk again";
  EXPECT_NE(Find("EntradaJefe/Cinematica"), nullptr);
  RunFrames(4);  // three waits in a row, each ending on a frame
  // The sorcerer is destroyed along with this object, so boss and walk must not be used from here
  // on.
  EXPECT_EQ(Find("EntradaJefe/Cinematica"), nullptr);
  EXPECT_NE(Find("EntradaJefe"), nullptr);
}

TEST_F(Entrance, APlayerWhoWalksIntoTheSorcererCutsTheTalkShortGetsItsAttackAndSeesItWalkOn) {
  Enter();
  ArriveAtFirstWaypoint();
  auto* animator = boss->GetComponent<engine::Animator>();
  auto* manager = Object("Dialogos").GetComponent<game::DialogueManager>();
  ASSERT_TRUE(Active("Dialogos/Panel"));
  // Sentences must still be waiting here, or the empty queue after the touch would show nothing.
  ASSERT_GT(manager->QueuedSentences(), 0u);

  Place(*player, boss->Position().XY() + Vec2(-0.6f, -0.7f));
  RunOneFrame();
  // One frame of contact is enough: the attack still comes a second later, though the player is
  // back at x = -6 by then.
  const double touched = Time::Now();
  EXPECT_FALSE(walk->_isWalking);
  EXPECT_FALSE(Active("Dialogos/Panel"));
  EXPECT_EQ(manager->QueuedSentences(), 0u) << "the panel goes and its conversation with it";
  EXPECT_EQ(talk->ended.size(), 1u);
  Place(*player, {-6, 0.55f});
  RunUntilJustBefore(touched + 1);
  EXPECT_NE(State(*boss), "Ataque");
  RunFrames(2);
  EXPECT_EQ(State(*boss), "Ataque");
  EXPECT_FALSE(walk->_isWalking);

  // No end button can be pressed on a hidden panel: after the attack it goes on by itself.
  RunUntilJustBefore(touched + 1 + game::BossCinematica::kWalkOnAfterAttack);
  EXPECT_FALSE(animator->GetBool("Portal"));
  RunFrames(2);
  EXPECT_TRUE(animator->GetBool("Portal"));
  EXPECT_TRUE(Active("EntradaJefe/Cinematica/Portal"));
  // Outlasts the same 5-second wait between portal and walk that follows the end button.
  RunGameSeconds(5.1);
  EXPECT_TRUE(walk->_isWalking);

  // The cut-short conversation refuses no later one.
  Object("Dialogo Figura").GetComponent<game::DialogueTrigger>()->ActivarDialogo();
  // One start from the arrival, one from the figure's trigger.
  EXPECT_EQ(talk->started.size(), 2u);
  EXPECT_TRUE(Active("Dialogos/Panel"));
}

TEST_F(Entrance, TheEndButtonStopsAnAttackThatWasComing) {
  Enter();
  Place(*player, boss->Position().XY() + Vec2(-0.6f, -0.7f));
  RunOneFrame();
  Place(*player, {-6, 0.55f});
  // The button comes at 0.5 seconds, ahead of the attack due at 1, and the checks at about 1.5.
  // The trigger is looked at as well, because one that is set but not yet consumed does not show
  // in the state.
  RunGameSeconds(0.5);
  walk->BotonTerminarDialogo();
  RunGameSeconds(1);
  EXPECT_NE(State(*boss), "Ataque");
  EXPECT_FALSE(boss->GetComponent<engine::Animator>()->IsTriggerSet(engine::Intern("Ataca")));
}

TEST_F(Entrance, TheBurstOfTheEntranceComesOutAtItsOffset) {
  Enter();
  walk->Rafaga();
  // Counting matters as much as the position: with no clone in the scene the comparison below
  // would not run at all, and the test would pass.
  int bursts = 0;
  world.Scene().VisitAll([&](engine::GameObject& o) {
    if (o.Name() == "Rafaga(Clone)") {
      ++bursts;
      EXPECT_EQ(o.Position().XY(),
                (boss->Position() + Object("EntradaJefe/Cinematica/Hechicero/Rafaga").LocalPosition()).XY());
    }
    return true;
  });
  EXPECT_EQ(bursts, 1);
}

TEST_F(Entrance, TheCastleFigureIsMarkedSetWalkingAndTalkedToOnceOnSchedule) {
  engine::GameObject& figure = Object("Figura");
  auto* walker = figure.GetComponent<game::NpcAndar>();
  Place(*player, {-26, 0.55f});
  RunOneFrame();
  // The schedule counts from this first entry: walking at 1 second, the mark off at 3, the talk at
  // 7, the CinematicaCastillo object gone at 9.
  const double entered = Time::Now();
  EXPECT_TRUE(Active("Figura/Exclamacion"));
  // Out and back in before the sequence is over: it still runs once.
  Place(*player, {-20, 0.55f});
  RunFrames(2);
  Place(*player, {-26, 0.55f});
  RunUntilJustBefore(entered + 1);
  EXPECT_FALSE(walker->moverse);
  RunFrames(2);
  EXPECT_TRUE(walker->moverse);
  EXPECT_FALSE(figure.GetComponent<engine::Animator>()->GetBool("Idle"));
  EXPECT_TRUE(figure.GetComponent<engine::Animator>()->GetBool("Combat"));
  const float x = figure.Position().x;
  RunSeconds(0.2);
  EXPECT_LT(figure.Position().x, x) << "on its way to its destination";
  RunUntilJustBefore(entered + 3);
  EXPECT_TRUE(Active("Figura/Exclamacion"));
  RunFrames(2);
  EXPECT_FALSE(Active("Figura/Exclamacion"));
  RunUntilJustBefore(entered + 7);
  EXPECT_TRUE(talk->started.empty());
  RunFrames(2);
  ASSERT_EQ(talk->started.size(), 1u);
  EXPECT_TRUE(Active("Dialogos/Panel"));
  RunUntilJustBefore(entered + 9);
  EXPECT_NE(Find("CinematicaCastillo"), nullptr);
  RunFrames(3);
  EXPECT_EQ(Find("CinematicaCastillo"), nullptr);
  // A second run begun on the return, about 0.06 seconds behind the first, would have started its
  // own talk by now.
  EXPECT_EQ(talk->started.size(), 1u);
}

}  // namespace
}  // namespace bosses_test
