/*
 * Plays short scenes around one player and checks what damage, healing, oxygen, potions and
 * pickups do to health, tint, animation, HUD and log. The tests either call PlayerHealth directly
 * or move the player's body onto a trigger and let frames pass. Tint, animation and the new amount
 * can be read right after a call, while clamping at 100, bar fills and timed endings need further
 * frames. Many checks therefore depend on exactly how many frames run between two lines.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Store.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIGraphic.h"
#include "game/economy/ScoreTienda.h"
#include "game/enemies/EnemyAttack.h"
#include "engine/physics/Colliders.h"
#include "game/vitals/PlayerHealth.h"
#include "game/vitals/PocionMapa.h"
#include "game/vitals/Pociones.h"
#include "game/vitals/PorcentajeVida.h"
#include "game/vitals/Vidas.h"
#include "tests/support/TestWorld.h"

namespace vitals_test {
namespace {

using engine::LogLevel;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class Vitals : public ::testing::Test {
 protected:
  // One frame is 0.02 s, so 0.1 s is five frames. The sums of the water test count on one physics
  // step in each frame.
  static constexpr float kDt = 0.02f;

  // The pointers are borrowed from the loaded scene, which owns the objects. The 0.1 s at the end
  // lets the scene start up before a test changes anything.
  void SetUp() override {
    ASSERT_TRUE(world.Load("vitals_world.json"));
    player = &world.Object("Player");
    health = player->GetComponent<game::PlayerHealth>();
    body = player->GetComponent<engine::PhysicsBody>();
    sprite = player->GetComponent<engine::SpriteRenderer>();
    animator = player->GetComponent<engine::Animator>();
    RunSeconds(0.1);
  }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  std::string State() const { return engine::NameText(animator->CurrentStateName()); }
  bool Active(const char* path) { return world.Object(path).ActiveSelf(); }
  // Counts by tag in the live scene, so an enemy drops out of the number once its object is gone.
  int EnemiesLeft() {
    std::vector<engine::GameObject*> enemies;
    world.Scene().FindAllWithTag(engine::Intern("Enemy"), enemies);
    return static_cast<int>(enemies.size());
  }
  // Clearing the velocity keeps the player from drifting off the target spot. Triggers notice the
  // move only when physics steps, so callers run frames afterwards.
  void MoveTo(engine::Vec2 p) {
    body->MovePosition(p);
    body->SetVelocity({0, 0});
  }

  testing_support::TestWorld world;
  engine::GameObject* player = nullptr;
  game::PlayerHealth* health = nullptr;
  engine::PhysicsBody* body = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(Vitals, AnIntegerDamageFromAnySenderReachesHealthAsThatNumber) {
  // An int and a float argument must both arrive, one sent upwards and one sent to the object
  // itself: 100 - 7 = 93, then 93 - 2.5 = 90.5.
  player->SendMessageUpwards("AddDamage", engine::Value(7));
  EXPECT_FLOAT_EQ(health->totalhealth, 93);
  world.Object("Player").SendMessage("AddDamage", engine::Value(2.5f));
  EXPECT_FLOAT_EQ(health->totalhealth, 90.5f);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Vitals, AHitFlashesRedAndLowHealthLeavesTheBloodForThreeSeconds) {
  health->AddDamage(30);
  EXPECT_FLOAT_EQ(health->totalhealth, 70);
  EXPECT_EQ(State(), "TakeDamage");
  EXPECT_EQ(sprite->color, kRed);
  EXPECT_TRUE(Active("HUD/Sangre"));
  RunSeconds(0.1f);
  EXPECT_EQ(sprite->color, kWhite);
  EXPECT_FALSE(Active("HUD/Sangre")) << "no lingering blood above 35";

  // 70 - 40 = 30 is under the limit of 35, so this time the blood outlives the red tint.
  health->AddDamage(40);
  EXPECT_FLOAT_EQ(health->totalhealth, 30);
  RunSeconds(0.1f);
  EXPECT_EQ(sprite->color, kWhite);
  EXPECT_TRUE(Active("HUD/Sangre"));
  // This brings the time since the hit to 3.0 s, with the blood still showing. The 0.2 s after it
  // carry the clock past the end.
  RunSeconds(2.9f);
  EXPECT_TRUE(Active("HUD/Sangre"));
  RunSeconds(0.2f);
  EXPECT_FALSE(Active("HUD/Sangre"));
}

TEST_F(Vitals, TheBloodLingersFromExactly35) {
  // 65 - 30 lands on 35 itself and 64.5 - 30 on 34.5, so the blood must still show after 0.2 s in
  // both rounds.
  for (float start : {65.0f, 64.5f}) {
    health->totalhealth = start;
    health->AddDamage(30);
    RunSeconds(0.2f);
    EXPECT_EQ(Active("HUD/Sangre"), health->totalhealth <= 35) << "health " << health->totalhealth;
    // With the 0.2 s above this makes 3.7 s, enough for the blood to end before the next round's
    // hit.
    RunSeconds(3.5f);
  }
}

TEST_F(Vitals, HealingOverflowsUntilTheNextVitalsStepAndFlashesGreen) {
  health->totalhealth = 50;
  RunOneFrame();
  auto* particles = player->GetComponent<engine::ParticleEffect>();
  ASSERT_FALSE(particles->IsPlaying());
  // 50 + 80 = 130 stays above the maximum until the next frame brings it back to 100. Code that
  // reads health right after healing can see more than 100.
  health->AddHealth(80);
  EXPECT_FLOAT_EQ(health->totalhealth, 130);
  EXPECT_EQ(sprite->color, kGreen);
  EXPECT_TRUE(particles->IsPlaying());
  RunOneFrame();
  EXPECT_FLOAT_EQ(health->totalhealth, 100);
  EXPECT_FLOAT_EQ(world.Object("HUD/Vida").GetComponent<engine::UIImage>()->FillAmount(), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(sprite->color, kWhite);
}

TEST_F(Vitals, OxygenRefillsATenthPerFrameAndIsClampedOnTheNextStep) {
  health->totaloxigeno = 99.95f;
  // Refills during start-up may have logged the same line, and the count below must start from
  // zero.
  engine::Log::Clear();
  RunOneFrame();
  // 99.95 is below 100, so it still gets a full 0.1 and overshoots to 100.05. The next frame
  // clamps it.
  EXPECT_NEAR(health->totaloxigeno, 100.05f, 1e-4);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Sumo 1 de Oxigeno"), 1u);
  RunOneFrame();
  EXPECT_FLOAT_EQ(health->totaloxigeno, 100);
  RunFrames(3);
  // Still one line after four more frames: at 100 the refill stops, and the clamping frame does
  // not refill either.
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Sumo 1 de Oxigeno"), 1u);
  EXPECT_FLOAT_EQ(world.Object("HUD/O2").GetComponent<engine::UIImage>()->FillAmount(), 1);
}

TEST_F(Vitals, AFatalHitSwitchesOffThePlayAndRemovesOneEnemyPerFrame) {
  health->totalhealth = 10;
  ASSERT_EQ(EnemiesLeft(), 3);
  health->AddDamage(15);
  // 10 - 15 would be -5, but the lower end is clamped inside the call, unlike the upper end, which
  // waits for a frame.
  EXPECT_EQ(health->totalhealth, 0);
  EXPECT_EQ(State(), "Dead");
  for (const char* off : {"HUD/Consumibles", "HUD/Contadores", "HUD/Gameplay", "HUD/Joystick"})
    EXPECT_FALSE(Active(off)) << off;
  // The frames are run singly because the enemies go one at a time: 3, 2, 1, 0. Removing them all
  // in one frame would fail here.
  RunOneFrame();
  EXPECT_EQ(EnemiesLeft(), 2);
  RunOneFrame();
  EXPECT_EQ(EnemiesLeft(), 1);
  RunOneFrame();
  EXPECT_EQ(EnemiesLeft(), 0);
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(body->Velocity(), engine::Vec2(0, 0));
  // Only 0.06 s have passed since the death. The panel has its own delay and is up after the two
  // further seconds.
  EXPECT_FALSE(Active("HUD/GameOver"));
  RunSeconds(2);
  EXPECT_TRUE(Active("HUD/GameOver"));
}

TEST_F(Vitals, DrowningKillsWithoutTheHurtAnimationTintOrStop) {
  // A known sideways speed shows that drowning leaves the body moving, where the fatal hit above
  // brings it to rest.
  body->SetVelocity({1, 0});
  // The argument is taken away from the supply: 100 - 150 ends at 0, not at -50.
  health->Oxigeno(150);
  EXPECT_EQ(health->totaloxigeno, 0);
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(sprite->color, kWhite);
  EXPECT_FALSE(Active("HUD/Consumibles"));
  EXPECT_FALSE(Active("HUD/Gameplay"));
  EXPECT_NE(body->Velocity().x, 0);
  RunSeconds(2.1f);
  EXPECT_TRUE(Active("HUD/GameOver"));
  // Death by drowning leaves health untouched, so zero health is not the only sign of a dead
  // player.
  EXPECT_FLOAT_EQ(health->totalhealth, 100);
}

TEST_F(Vitals, DamageAfterDeathStillHurtsAndDiesAgain) {
  health->AddDamage(200);
  RunFrames(2);
  health->AddDamage(5);
  EXPECT_EQ(health->totalhealth, 0);
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(sprite->color, kRed);
}

TEST_F(Vitals, UpdateStateSwitchesAtOnceAndIgnoresAMissingName) {
  health->UpdateState("TakeDamage");
  EXPECT_EQ(State(), "TakeDamage");
  // An empty name must leave the current state as it is.
  health->UpdateState("");
  EXPECT_EQ(State(), "TakeDamage");
}

class Consumables : public Vitals {
 protected:
  // The base has to run first, because it loads the world in which the HUD path below is looked
  // up.
  void SetUp() override {
    Vitals::SetUp();
    stock = game::ScoreTienda::instance.Get();
    ASSERT_NE(stock, nullptr);
    stock->Consumible1(2);
    stock->Consumible2(2);
    stock->Consumible3(2);
    buttons = world.Object("HUD/Consumibles").GetComponent<game::Pociones>();
  }
  game::ScoreTienda* stock = nullptr;
  game::Pociones* buttons = nullptr;
};

TEST_F(Consumables, EachButtonHealsItsAmountAndSpendsOneOnlyWhileHurtAndAlive) {
  struct Case {
    // Points at the button method under test, so one loop can drive all three buttons.
    void (game::Pociones::*use)();
    float health;
    float healed;
    int left1, left2, left3;
    // Null means that the use is refused, and then nothing at all may be logged.
    const char* message;
  };
  // Fruta adds 10, PocionMenor 30 and PocionMayor 80. No frame runs between use and check, so 95 +
  // 10 reads 105 unclamped. At 100 and at 0 nothing is healed and the stock keeps its 2.
  const Case cases[] = {
      {&game::Pociones::Fruta, 95, 105, 1, 2, 2, "FrutaComida"},
      {&game::Pociones::Fruta, 100, 100, 2, 2, 2, nullptr},
      {&game::Pociones::PocionMenor, 40, 70, 2, 1, 2, "Pocion Menor Tomada"},
      {&game::Pociones::PocionMayor, 0, 0, 2, 2, 1 + 1, nullptr},
      {&game::Pociones::PocionMayor, 10, 90, 2, 2, 1, "Pocion Mayor Tomada"},
  };
  // Called through a local: GCC 12's vptr check miscompiles `member->*method` in a member
  // function of a polymorphic class, taking the method's address for the object it calls on.
  game::Pociones& pociones = *buttons;
  for (const Case& c : cases) {
    // Each case starts from the same stock and an empty log, so its result does not depend on the
    // cases before it.
    stock->cantidadItem1 = stock->cantidadItem2 = stock->cantidadItem3 = 2;
    health->totalhealth = c.health;
    engine::Log::Clear();
    (pociones.*c.use)();
    EXPECT_FLOAT_EQ(health->totalhealth, c.healed) << "at " << c.health;
    EXPECT_EQ(stock->cantidadItem1, c.left1) << "at " << c.health;
    EXPECT_EQ(stock->cantidadItem2, c.left2) << "at " << c.health;
    EXPECT_EQ(stock->cantidadItem3, c.left3) << "at " << c.health;
    if (c.message) EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, c.message));
    else EXPECT_EQ(engine::Log::Lines().size(), 0u);
  }
}

TEST_F(Vitals, AHealthPickupIsUsedUpEvenAtFullHealth) {
  MoveTo({5, 1});
  RunFrames(2);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Pocion recibida"));
  EXPECT_FLOAT_EQ(health->totalhealth, 100);
  engine::GameObject& pickup = world.Object("Vida (1)");
  // The pickup vanishes from view at once but its object stays for about two seconds while
  // Destello shows: it is still found after 1.94 s and gone after 2.14 s.
  EXPECT_FALSE(pickup.GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(world.Object("Vida (1)/Brillo").ActiveSelf());
  EXPECT_TRUE(world.Object("Vida (1)/Destello").ActiveSelf());
  RunSeconds(1.9f);
  EXPECT_NE(world.Scene().FindPath("Vida (1)"), nullptr);
  RunSeconds(0.2f);
  EXPECT_EQ(world.Scene().FindPath("Vida (1)"), nullptr);
}

TEST_F(Vitals, AHealthPickupHealsTheHurtPlayer) {
  health->totalhealth = 50;
  MoveTo({5, 1});
  RunFrames(2);
  // The pickup heals 20.
  EXPECT_FLOAT_EQ(health->totalhealth, 70);
}

TEST_F(Vitals, TwoCollidersOfThePlayerTouchingAPickupInOneStepTakeItOnce) {
  health->totalhealth = 50;
  auto* pickup = world.Object("Vida (1)").GetComponent<game::Vidas>();
  auto* potion = world.Object("Pocion (1)").GetComponent<game::PocionMapa>();
  engine::Collider* feet = player->GetComponent<engine::Collider>();
  ASSERT_NE(feet, nullptr);
  // The handlers are called directly, with no frame in between, so the second touch comes before
  // any delayed removal. Each pickup must remember by itself that it was taken, or health would be
  // 90 and the stock 2.
  for (int touch = 0; touch < 2; ++touch) {
    pickup->OnTriggerEnter(*feet);
    potion->OnTriggerEnter(*feet);
  }
  EXPECT_FLOAT_EQ(health->totalhealth, 70);
  EXPECT_EQ(game::ScoreTienda::instance->cantidadItem1, 1);
}

TEST_F(Vitals, AMapPotionAddsAnAppleAndIsRememberedAsCollected) {
  auto* stock = game::ScoreTienda::instance.Get();
  MoveTo({10, 1});
  RunFrames(2);
  EXPECT_EQ(stock->cantidadItem1, 1);
  // The key is the object's own name, so two potions with the same name would share one flag.
  EXPECT_EQ(engine::Store::Get().GetString("Pocion (1)"), "true");
  // The object lingers for about two seconds, but its body leaves the simulation right away.
  EXPECT_FALSE(world.Object("Pocion (1)").GetComponent<engine::PhysicsBody>()->Simulated());
  RunSeconds(2.1f);
  EXPECT_EQ(world.Scene().FindPath("Pocion (1)"), nullptr);
}

TEST_F(Vitals, ThePercentageLabelShowsWholePercents) {
  struct Case {
    float health;
    const char* text;
  };
  // 33.5 and 33.4 tell rounding to the nearest from cutting off: the first shows 34%, the second
  // 33%.
  for (Case c : {Case{57, "57%"}, Case{100, "100%"}, Case{0, "0%"}, Case{33.5f, "34%"}, Case{33.4f, "33%"}}) {
    health->totalhealth = c.health;
    RunOneFrame();
    EXPECT_EQ(world.Object("HUD/Porcentaje").GetComponent<engine::UIText>()->Text(), c.text);
  }
}

// The percentage is written as the language writes it, and follows a change of language at once.
TEST_F(Vitals, ThePercentageFollowsTheLanguagesNumberFormat) {
  // Install hands back the tables it replaces, which are kept to be put back at the end.
  auto previous = engine::Localization::Install(engine::Localization::FromTables(
      {{"en", {{"format.percent", "{0}%"}}}, {"es", {{"format.percent", "{0}\u00a0%"}}}}));
  const engine::UIText* label = world.Object("HUD/Porcentaje").GetComponent<engine::UIText>();
  health->totalhealth = 57;
  RunOneFrame();
  EXPECT_EQ(label->Text(), "57%");
  // Index 1 is "es", the second table above. Health stays at 57, so only the change of language
  // can alter the text.
  engine::Localization::Get().SelectLocale(1);
  RunOneFrame();
  EXPECT_EQ(label->Text(), "57\u00a0%");
  health->totalhealth = 8;
  RunOneFrame();
  EXPECT_EQ(label->Text(), "8\u00a0%");
  // The checks above are EXPECTs, which do not leave the test, so the restore is reached even when
  // one of them fails.
  engine::Localization::Install(std::move(previous));
}

TEST_F(Vitals, WaterDrainsEveryPhysicsStepWhileTheBarShowsAndHidesTwoSecondsAfterLeaving) {
  EXPECT_FALSE(Active("HUD/O2"));
  MoveTo({-15, 1});
  RunFrames(2);  // the entry, then the first stay
  ASSERT_TRUE(Active("HUD/O2"));
  const float before = health->totaloxigeno;
  RunSeconds(0.2);  // ten steps of drain (1 each) against ten refills (0.1 each)
  // Each step takes 1 and gives back 0.1, a net loss of 0.9, so ten steps cost 9.
  EXPECT_NEAR(health->totaloxigeno, before - 9, 1e-3);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "noRespiro"));
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Player Entro en el collider de Lago"));

  MoveTo({0, 1});
  RunFrames(2);
  RunSeconds(1.8f);
  // 1.84 s after the move out of the water the bar still shows; at 2.14 s it is hidden.
  EXPECT_TRUE(Active("HUD/O2"));
  RunSeconds(0.3f);
  EXPECT_FALSE(Active("HUD/O2"));
}

TEST_F(Vitals, TheSoulOrbRisesOnItsTetherAndComesBackToRest) {
  engine::GameObject& orb = world.Object("Alma");
  auto* orbBody = orb.GetComponent<engine::PhysicsBody>();
  const engine::Vec2 home = orb.Position().XY();
  // At rest the orb has no gravity and its joint is off. Touching it turns gravity to -1, which
  // lifts it, and switches the tether on.
  EXPECT_EQ(orbBody->GravityScale(), 0);
  EXPECT_FALSE(orb.GetComponent<engine::DistanceJoint>()->Enabled());
  MoveTo({20, 1});
  RunFrames(2);
  EXPECT_EQ(orbBody->GravityScale(), -1);
  EXPECT_TRUE(orb.GetComponent<engine::DistanceJoint>()->Enabled());
  EXPECT_TRUE(world.Object("Alma/Sonido1").ActiveSelf());
  // The player leaves at once, so the rest of the cycle must run on the orb's own timing: Sonido2
  // is on by 1.14 s and both sounds are off by 1.74 s.
  MoveTo({0, 1});
  RunSeconds(0.9f);
  EXPECT_GT(orb.Position().y, home.y + 0.5f);
  RunSeconds(0.2f);
  EXPECT_TRUE(world.Object("Alma/Sonido2").ActiveSelf());
  RunSeconds(0.6f);
  EXPECT_EQ(orbBody->GravityScale(), 0);
  EXPECT_FALSE(orb.GetComponent<engine::DistanceJoint>()->Enabled());
  EXPECT_FALSE(world.Object("Alma/Sonido1").ActiveSelf());
  EXPECT_FALSE(world.Object("Alma/Sonido2").ActiveSelf());
  // The orb gets two more frames before its position and velocity are compared with the start.
  RunFrames(2);
  EXPECT_NEAR((orb.Position().XY() - home).Length(), 0, 1e-4);
  EXPECT_EQ(orbBody->Velocity(), engine::Vec2(0, 0));
}

TEST_F(Vitals, ThornsHurtOnEveryStepIntoThem) {
  engine::GameObject* thorns = world.Scene().CreateObject("Pinchos");
  thorns->SetPosition({-30, 0.75f});
  // A trigger reports the overlap without pushing the player out, so the player can stand inside
  // the thorns.
  thorns->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  thorns->AddComponent<game::EnemyAttack>()->Damage = 12.5f;
  MoveTo({-30, 1});
  RunFrames(3);
  EXPECT_FLOAT_EQ(health->totalhealth, 87.5f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(health->totalhealth, 87.5f) << "standing in them hurts once";
  // Frames must run while the player is outside, so that the way back counts as a new entry: 87.5
  // - 12.5 = 75.
  MoveTo({-26, 1});
  RunFrames(3);
  MoveTo({-30, 1});
  RunFrames(3);
  EXPECT_FLOAT_EQ(health->totalhealth, 75);
}

}  // namespace
}  // namespace vitals_test
