/*
 * Plays the knight's fight in a loaded arena scene and checks it frame by frame: the ambush,
 * chase, charge, attacks, hits, death, slow motion, drops and music. The fixture loads the scene
 * and keeps raw pointers into it, so a test that loads again has to call Bind before using them.
 * StartFight takes the knight past the ambush into combat, and Kill deals the fatal hit and gives
 * the time that later moments are measured from. The last groups also check the load errors of the
 * slow-motion speed and the sword the knight summons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UIGraphic.h"
#include "game/bosses/HealtMiniBoss.h"
#include "game/bosses/MiniBoss.h"
#include "game/bosses/PreCombat.h"
#include "game/player/ComboPlayer.h"
#include "game/vitals/PlayerHealth.h"
#include "tests/game/bosses/BossWorld.h"
#include "tests/support/TestClasses.h"

namespace bosses_test {
namespace {

using engine::Color;
using engine::Time;
using engine::Vec2;
using Body = engine::PhysicsBody::BodyType;

// Notes every change of its object's sprite colour, after the frame's sequences and before
// its destroys: it sees the last colour a dying object shows.
class TintWatch : public engine::Component {
  ENGINE_CLASS(TintWatch, engine::Component)
 public:
  struct Change {
    double t;
    Color color;
  };
  // Points at a list owned by the test, which has to outlive this component; while it is null
  // nothing is noted.
  std::vector<Change>* changes = nullptr;
  void OnLateFrame() override {
    const Color now = GetComponent<engine::SpriteRenderer>()->color;
    // The empty check comes before back(), so the first frame notes its colour whatever it is. A
    // test that starts the list itself gets changes from its own first entry on.
    if (changes && (changes->empty() || changes->back().color != now)) changes->push_back({Time::Now(), now});
  }
};
void TintWatch::Describe(engine::ClassBuilder<TintWatch>&) {}
TEST_REGISTER_CLASS(TintWatch);

// The castle arena: the knight asleep above the floor, the barrier before it, the boss bar,
// the scene music and the arena's camera.
class MiniBossFight : public BossWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load("bosses_arena.json"));
    RunFrames(3);
    Bind();
  }
  // Has to run again after each Load, because the pointers belong to the scene they were looked up
  // in.
  void Bind() {
    boss = &Object("Caballero");
    player = &Object("Player");
    ambush = boss->GetComponent<game::PreCombat>();
    behaviour = boss->GetComponent<game::MiniBoss>();
    health = boss->GetComponent<game::HealtMiniBoss>();
    body = boss->GetComponent<engine::PhysicsBody>();
    sprite = boss->GetComponent<engine::SpriteRenderer>();
    animator = boss->GetComponent<engine::Animator>();
  }
  // Wakes the knight, lets it land and starts the fight with the player standing at `x`.
  void StartFight(float x = -0.5f) {
    // At this spot the player is within the knight's reach, which sets off the ambush and with it
    // the barrier's three seconds.
    Place(*player, {-2.3f, 0.55f});
    RunGameSeconds(3.2);  // the barrier is gone
    Place(*player, {x, 0.55f});
    // Calling the method directly starts the fight without a touch, so `x` may be well away from
    // the knight.
    ambush->EmpezarCombate();
    RunFrames(2);
  }
  // Kills the knight from a known health; returns the game time of the fatal hit.
  double Kill() {
    // Health is set to exactly the size of the hit, 5 - 5 = 0, so the blow kills whatever health
    // the scene gave. No frame runs before the time is read, so it is the time of the hit itself.
    health->totalhealth = 5;
    health->AddDamage(5);
    return Time::Now();
  }

  engine::GameObject* boss = nullptr;
  engine::GameObject* player = nullptr;
  game::PreCombat* ambush = nullptr;
  game::MiniBoss* behaviour = nullptr;
  game::HealtMiniBoss* health = nullptr;
  engine::PhysicsBody* body = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(MiniBossFight, TheAmbushDropsTheKnightShowsTheMarkForASecondAndLiftsTheBarrierThreeSecondsLater) {
  // Asleep means three things at once: a static body that gravity cannot pull down, a collider
  // that is off and a chase behaviour that is off.
  EXPECT_EQ(body->Type(), Body::Static);
  EXPECT_FALSE(boss->GetComponent<engine::CapsuleCollider>()->Enabled());
  EXPECT_FALSE(behaviour->Enabled());
  EXPECT_TRUE(animator->GetBool("Idle"));
  const float sleepingY = boss->Position().y;
  RunGameSeconds(1);
  EXPECT_FLOAT_EQ(boss->Position().y, sleepingY) << "a sleeping knight hangs where it was put";

  Place(*player, {-2.3f, 0.55f});  // against the barrier, within reach of the knight
  RunOneFrame();
  const double woke = Time::Now();
  EXPECT_EQ(body->Type(), Body::Dynamic);
  EXPECT_TRUE(boss->GetComponent<engine::CapsuleCollider>()->Enabled());
  EXPECT_TRUE(sprite->flipX);
  ASSERT_TRUE(Active("Caballero/Exclamacion"));

  // The two runs straddle the one-second mark: the exclamation is still there at about 0.96 s and
  // gone at about 1.02 s.
  RunGameSeconds(0.96);
  EXPECT_NE(Find("Caballero/Exclamacion"), nullptr) << "the wake-up repeats every frame; the mark stays one second";
  RunGameSeconds(0.06);
  EXPECT_EQ(Find("Caballero/Exclamacion"), nullptr);
  EXPECT_LT(boss->Position().y, sleepingY - 1) << "the knight dropped into the world";

  while (Time::Now() < woke + 2.97) RunOneFrame();
  // The loop stopped at the first frame at or after 2.97 s, just short of three seconds; the 0.06
  // s that follow carry the clock past them.
  EXPECT_TRUE(Active("Muro"));
  RunGameSeconds(0.06);
  EXPECT_FALSE(Active("Muro"));
  EXPECT_TRUE(ambush->Enabled()) << "only a touch or the event starts the fight";
}

TEST_F(MiniBossFight, TouchingTheKnightStartsTheFightEvenBeforeItWoke) {
  ASSERT_EQ(body->Type(), Body::Static);
  // The player is put at the knight's own height, since the sleeping knight still hangs above the
  // floor. Only contact is at work here: EmpezarCombate is not called.
  Place(*player, {boss->Position().x - 1.2f, boss->Position().y});
  RunFrames(2);
  EXPECT_TRUE(behaviour->Enabled());
  EXPECT_FALSE(ambush->Enabled());
  EXPECT_TRUE(Active("Caballero/Herida"));
  EXPECT_TRUE(Active("Arena"));
  EXPECT_EQ(body->Type(), Body::Static) << "the ambush never dropped it";
}

TEST_F(MiniBossFight, AnAnimationEventStartsTheSameFightAsATouch) {
  const auto* roar = engine::Assets::Get<engine::AnimatorController>(std::string(PLATFORMER_FIXTURES_DIR) +
                                                                     "/bosses_empezar.anim.json");
  ASSERT_NE(roar, nullptr);
  // The fixture's controller replaces the knight's own, and its event has to fire within the 0.2 s
  // run below. The player is not moved, so no touch is staged.
  animator->SetController(roar);
  ASSERT_FALSE(Active("Caballero/Herida"));
  RunGameSeconds(0.2);
  EXPECT_TRUE(behaviour->Enabled());
  EXPECT_FALSE(ambush->Enabled());
  EXPECT_TRUE(Active("Caballero/Herida")) << "without its hurt area the knight could not be hurt";
  EXPECT_TRUE(Active("Arena")) << "the arena's camera bounds come on too";
}

TEST_F(MiniBossFight, TheFightSwitchesTheMusicShowsTheBarInRangeAndChasesThePlayer) {
  ASSERT_TRUE(Active("Musica"));
  StartFight(-4);
  EXPECT_FALSE(Active("Musica"));
  EXPECT_TRUE(Active("Caballero/MusicaCombate"));
  EXPECT_TRUE(Active("BarraJefe")) << "the player is within reach";
  EXPECT_EQ(behaviour->_ScriptPlayer.Get(), player->GetComponent<game::ComboPlayer>());
  // A scale x of 1 and a true _MiraDrcha both go with a player on the left; with the player on the
  // right they become -1 and false.
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(1, 1, 0)) << "the player is on its left";
  EXPECT_TRUE(behaviour->_MiraDrcha);
  EXPECT_FALSE(animator->GetBool("Idle"));

  const float x = boss->Position().x;
  RunSeconds(0.2);
  // Ten steps of kDt make up the 0.2 s, so the knight should cover speed times 0.2 toward the
  // left. Taking the old x minus the new one makes that distance positive.
  EXPECT_NEAR(x - boss->Position().x, 10 * behaviour->speed * kDt, 0.02) << "it walks straight at the player";

  Place(*player, {boss->Position().x + 3, 0.55f});
  RunOneFrame();
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(-1, 1, 0));
  EXPECT_FALSE(behaviour->_MiraDrcha);

  // Twenty units is out of reach, so the knight goes back to Idle, while the bar does not depend
  // on the distance once it is up.
  Place(*player, {boss->Position().x + 20, 0.55f});
  RunFrames(2);
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_TRUE(Active("BarraJefe")) << "once shown, the bar stays";
}

TEST_F(MiniBossFight, APlayerStraightAboveLeavesTheFacingAsItWas) {
  StartFight(-4);
  // Without speed the knight stays put, so the facing checked next comes from the player's side
  // alone.
  behaviour->speed = 0;
  RunOneFrame();
  ASSERT_EQ(boss->LocalScale(), engine::Vec3(1, 1, 0));
  // With equal x there is no left or right to turn to. The height of 30 keeps the two from
  // touching, which would start a charge.
  Place(*player, {boss->Position().x, 30});
  body->SetType(Body::Static);  // hold the knight still at that x
  RunOneFrame();
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(1, 1, 0));
  EXPECT_TRUE(behaviour->_MiraDrcha);
}

TEST_F(MiniBossFight, ATouchChargesAndTheChargeEndsBackOnThePlayersTrailAtTheRecoverySpeed) {
  // A fixed seed makes the random draws of the run repeat, so the attack takes the same course
  // each time.
  engine::Random::Seed(7);
  StartFight(-4);
  behaviour->speed = 3;  // the designer's speed: the first recovery replaces it
  Place(*player, {boss->Position().x - 1.1f, 0.55f});
  RunFrames(3);
  // During the charge the chase is switched off by both means, a speed of 0 and an empty target.
  // The recovery has to set both again.
  EXPECT_EQ(behaviour->speed, 0);
  EXPECT_FALSE(behaviour->target);
  Place(*player, {boss->Position().x - 6, 0.55f});
  RunGameSeconds(0.1);
  EXPECT_EQ(State(*boss), "Carga");

  double recovered = 0;
  // `recovered` doubles as the stop flag: it stays 0 until the first frame on which the target is
  // back. After 150 frames the loop gives up and the assertion below reports it.
  for (int i = 0; i < 150 && !recovered; ++i) {
    RunOneFrame();
    if (behaviour->target) recovered = Time::Now();
  }
  ASSERT_GT(recovered, 0) << "the attack animation ends by calling PostStun";
  EXPECT_EQ(behaviour->target.Get(), player);
  // The speed comes back as 0.8 and not as the 3 set above, so the value from before the charge is
  // not kept.
  EXPECT_FLOAT_EQ(behaviour->speed, 0.8f);
}

TEST_F(MiniBossFight, TheLungePushesTowardThePlayerAndTheHopStraightUp) {
  StartFight(-4);
  const float mass = body->Mass();
  struct Case {
    bool playerOnLeft;
    float expectedX;
  };
  // _MiraDrcha alone tells Impulse which way to push. True, with the player on the left, gives -4
  // / mass, and false gives 4 / mass.
  for (Case c : {Case{true, -4}, Case{false, 4}}) {
    // Starting from rest makes the velocity equal to the impulse divided by the mass. No frame
    // runs before the checks, so gravity adds nothing.
    body->SetVelocity({0, 0});
    behaviour->_MiraDrcha = c.playerOnLeft;
    behaviour->Impulse();
    EXPECT_NEAR(body->Velocity().x, c.expectedX / mass, 1e-4);
    EXPECT_NEAR(body->Velocity().y, behaviour->FuerzaY / mass, 1e-4);
    EXPECT_FALSE(behaviour->target);
    EXPECT_EQ(behaviour->speed, 0);
  }
  EXPECT_TRUE(Object("Caballero/Polvo").GetComponent<engine::ParticleEffect>()->IsPlaying());
  body->SetVelocity({0, 0});
  // The hop has no sideways part, so x stays 0 while y becomes 4 / mass.
  behaviour->Jump();
  EXPECT_NEAR(body->Velocity().x, 0, 1e-4);
  EXPECT_NEAR(body->Velocity().y, 4 / mass, 1e-4);
}

TEST_F(MiniBossFight, TheSwordComesOutOfTheGroundOnlyUnderAPlayerWhoStandsOnIt) {
  StartFight(-4);
  ASSERT_TRUE(player->GetComponent<game::ComboPlayer>()->_isGrounded);
  behaviour->Espadas();
  EXPECT_EQ(CountNamed("EspadaInvocada(Clone)"), 1);
  engine::GameObject* sword = nullptr;
  // The count above leaves exactly one clone in the scene, so the object found here is the sword
  // just summoned.
  world.Scene().VisitAll([&](engine::GameObject& o) {
    if (o.Name() == "EspadaInvocada(Clone)") sword = &o;
    return !sword;
  });
  ASSERT_NE(sword, nullptr);
  // The sword comes out at the knight's Espada child, which serves as the spawn marker.
  EXPECT_EQ(sword->Position().XY(), Object("Caballero/Espada").Position().XY());
  EXPECT_EQ(sword->Rotation(), 0);

  Place(*player, {player->Position().x, 4});
  // The frame is needed because _isGrounded is brought up to date as the game runs, not by moving
  // the player.
  RunOneFrame();
  ASSERT_FALSE(player->GetComponent<game::ComboPlayer>()->_isGrounded);
  behaviour->Espadas();
  // The count is still 1 because the first sword is still there: the second call added none.
  EXPECT_EQ(CountNamed("EspadaInvocada(Clone)"), 1) << "a player in the air gets no sword";
}

TEST_F(MiniBossFight, TheAttackPickerSetsOneVariantAndPlaysExactlyItsSound) {
  const auto* picker = engine::Assets::Get<engine::AnimatorController>(std::string(PLATFORMER_FIXTURES_DIR) +
                                                                       "/bosses_picker.anim.json");
  ASSERT_NE(picker, nullptr);
  animator->SetController(picker);
  RunOneFrame();
  // The order matters: the index into this array is the variant number that the check below
  // compares it with.
  engine::AudioSource* sounds[] = {behaviour->_Audio0.Get(), behaviour->_Audio1.Get(), behaviour->_Audio2.Get()};
  engine::Random::Seed(3);
  struct Case {
    const char* state;
    int variants;
  };
  for (Case c : {Case{"Tres", 3}, Case{"Uno", 1}}) {
    SCOPED_TRACE(c.state);
    int seen[3] = {0, 0, 0};
    // Thirty draws make a missing variant very unlikely: with three even chances, one given
    // variant stays away with (2/3)^30, about five in a million. The seed keeps the outcome the
    // same from run to run.
    for (int draw = 0; draw < 30; ++draw) {
      // Sounds of the previous draw are stopped and the audio engine moved on, or they could still
      // count as playing and spoil the check for exactly one.
      engine::AudioEngine::StopAll();
      engine::AudioEngine::Advance(0.05f);
      // Passing through Espera makes the next Play a new entry into the state, even when the
      // animator was already in it.
      animator->Play("Espera");
      animator->Play(c.state);
      // Read with no frame in between, so the variant has to be set during Play itself.
      const int variant = animator->GetInteger("Variante");
      ASSERT_GE(variant, 0);
      ASSERT_LT(variant, c.variants);
      ++seen[variant];
      for (int i = 0; i < 3; ++i) EXPECT_EQ(sounds[i]->IsPlaying(), i == variant) << "variant " << variant;
    }
    for (int i = 0; i < c.variants; ++i) EXPECT_GT(seen[i], 0) << "variant " << i << " never came";
  }
}

TEST_F(MiniBossFight, EachHitIsLoggedFlashesRedAndKnocksTheKnightTheSameWay) {
  StartFight(-4);
  body->SetType(Body::Static);
  body->SetType(Body::Dynamic);
  const float mass = body->Mass();
  // The two positions lie on either side of the knight; the knockback below has the same sign for
  // both.
  for (float playerX : {-4.0f, 6.0f}) {
    Place(*player, {playerX, 0.55f});
    RunOneFrame();
    body->SetVelocity({0, 0});
    // Clearing the log ties the line found below to this hit and not to the one before.
    engine::Log::Clear();
    const float before = health->totalhealth;
    // The hit goes in by method name, the way other objects deliver damage, and not through a
    // direct call.
    boss->SendMessageUpwards("AddDamage", engine::Value(10));
    EXPECT_FLOAT_EQ(health->totalhealth, before - 10);
    // The number follows the text with no space and no decimals: from 150 the first hit logs 140
    // and the second 130.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info,
                                      "recibido daño en ENEMY, vida actual" + std::to_string(int(before - 10))));
    EXPECT_EQ(sprite->color, Color::Red());
    EXPECT_NEAR(body->Velocity().y, health->FuerzaY / mass, 1e-4) << "whichever side the player is on";
    EXPECT_NEAR(body->Velocity().x, health->FuerzaX / mass, 1e-4);
    // The red flash is over after 0.2 s, so the second round starts from white again.
    RunGameSeconds(0.2);
    EXPECT_EQ(sprite->color, Color::White());
  }
  RunOneFrame();
  // Two hits of 10 leave 130 of the 150 the knight began with, and the bar shows that share.
  EXPECT_FLOAT_EQ(Object("BarraJefe/Marco/Relleno").GetComponent<engine::UIImage>()->FillAmount(), 130.0f / 150);
}

TEST_F(MiniBossFight, AHitThatLeavesNothingOrLessKillsAndTheBarShowsEmpty) {
  struct Case {
    float health;
    int hit;
    bool dies;
  };
  // The cases lie around zero: 10 - 9 leaves 1 and the knight lives, 10 - 10 leaves 0 and kills,
  // and 10 - 25 would leave -15 but is held at 0.
  for (Case c : {Case{10, 9, false}, Case{10, 10, true}, Case{10, 25, true}}) {
    SCOPED_TRACE(testing::Message() << c.health << " - " << c.hit);
    health->totalhealth = c.health;
    health->AddDamage(c.hit);
    EXPECT_EQ(health->IsDead(), c.dies);
    // A knight that survives can serve the next case as it is; only a death uses up the scene.
    if (!c.dies) continue;
    EXPECT_EQ(health->totalhealth, 0);
    EXPECT_EQ(State(*boss), "DeadEnemy");
    EXPECT_FALSE(boss->FindChild("Herida")->GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(Active("BarraJefe"));
    // The bar is hidden at the hit, but its fill needs one frame to follow the health.
    RunOneFrame();
    EXPECT_EQ(Object("BarraJefe/Marco/Relleno").GetComponent<engine::UIImage>()->FillAmount(), 0);
    RunGameSeconds(1.6);
    EXPECT_EQ(Find("Caballero"), nullptr) << "gone 1.5 s after its death";
    // The knight has been destroyed, so the next case needs a new scene and new pointers.
    ASSERT_TRUE(Load("bosses_arena.json"));
    RunFrames(3);
    Bind();
  }
}

TEST_F(MiniBossFight, DeathThrowsTheBodyAwayFromThePlayerAndPlantsTheDeathSword) {
  StartFight(-4);
  // From rest, the velocity after the hit is the sum of the two pushes divided by the mass.
  body->SetVelocity({0, 0});
  const float mass = body->Mass();
  Kill();
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(1, 1, 0));
  // The throw gives 2 away from the player and 3 upward, and the ordinary knockback adds FuerzaX
  // and FuerzaY.
  EXPECT_NEAR(body->Velocity().x, (2 + health->FuerzaX) / mass, 1e-4) << "the player is on its left";
  EXPECT_NEAR(body->Velocity().y, (3 + health->FuerzaY) / mass, 1e-4) << "the throw comes on top of the knockback";
  EXPECT_EQ(CountNamed("EspadaCaida(Clone)"), 1);
}

TEST_F(MiniBossFight, DeathSlowsTheGameFromATenthToFourTenthsWithThePhysicsStepScaledThenRestoresBoth) {
  // A knight made while the game runs at half speed saves and restores that speed.
  Time::SetScale(0.5f);
  const auto* knight = engine::Assets::Get<engine::ObjectTemplate>("templates/bosses/caballero.json");
  ASSERT_NE(knight, nullptr);
  // The knight saves the time scale and physics step when it is made, so the half speed has to be
  // set before this line.
  auto* dying = engine::Instantiate(world.Scene(), *knight, {8, 1, 0})->GetComponent<game::HealtMiniBoss>();
  ASSERT_FLOAT_EQ(dying->_backUpScaleTime, 0.5f);
  ASSERT_FLOAT_EQ(dying->_backUpScaleFixed, 0.02f);

  dying->totalhealth = 1;
  dying->AddDamage(1);
  const double death = Time::Now();
  struct Sample {
    double t;
    float scale, step;
  };
  std::vector<Sample> samples;
  // Recording for 0.6 s covers all three stretches: before the slow motion, during it and after it
  // at 0.4 s.
  while (Time::Now() < death + 0.6) {
    RunOneFrame();
    samples.push_back({Time::Now() - death, Time::Scale(), Time::PhysicsStep()});
  }
  // At half speed a frame of 0.02 s takes 0.01 s of game time, which is how late the change at 0.1
  // s may be seen.
  const double frame = 0.02 * 0.5 + 1e-6;  // one frame of game time at the saved speed
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "at " << s.t << " s after the death");
    // Samples right at a change are left unchecked, since a frame may fall on either side of it.
    // The unchecked gaps run from 0.1 to about 0.11 s and from 0.4 to 0.404 s, one slowed frame
    // being 0.02 * 0.2 = 0.004 s.
    if (s.t < 0.1 - 1e-6) {
      EXPECT_FLOAT_EQ(s.scale, 0.5f);
      EXPECT_FLOAT_EQ(s.step, 0.02f);
    } else if (s.t > 0.1 + frame && s.t < 0.4 - 1e-6) {
      // The slow speed is set as it stands, 0.2, and not multiplied by the saved 0.5. The step
      // does use the saved scale: 0.02 * 0.5 = 0.01.
      EXPECT_FLOAT_EQ(s.scale, 0.2f);
      EXPECT_FLOAT_EQ(s.step, 0.01f) << "the saved step times the saved time scale";
    } else if (s.t > 0.4 + 0.02 * 0.2) {
      EXPECT_FLOAT_EQ(s.scale, 0.5f);
      EXPECT_FLOAT_EQ(s.step, 0.02f);
    }
  }
}

TEST_F(MiniBossFight, TheDeathBlinkEndsOnWhiteAsTheKnightGoes) {
  const double death = Kill();
  // The list starts with the colour at the hit, so the watch, added afterwards, notes just the
  // changes that follow.
  std::vector<TintWatch::Change> changes{{death, sprite->color}};
  boss->AddComponent<TintWatch>()->changes = &changes;
  RunGameSeconds(1.8);
  ASSERT_EQ(Find("Caballero"), nullptr);
  using Change = TintWatch::Change;
  // Red lasts 0.2 s, and from 0.8 s on the sprite switches between clear and white every 0.1 s.
  // The last white, at 1.5 s, falls on the frame that removes the knight and is seen because the
  // watch runs before the destroys.
  const std::vector<Change> expected{{0, Color::Red()},     {0.2, Color::White()}, {0.8, Color::Clear()},
                                     {0.9, Color::White()}, {1.0, Color::Clear()}, {1.1, Color::White()},
                                     {1.2, Color::Clear()}, {1.3, Color::White()}, {1.4, Color::Clear()},
                                     {1.5, Color::White()}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].t - death, expected[i].t, 1e-3) << i;
    EXPECT_EQ(changes[i].color, expected[i].color) << i;
  }
}

TEST_F(MiniBossFight, DropsDueAfterTheKnightIsGoneNeverAppear) {
  struct Case {
    float itemDelay;
    int drops;
  };
  // The knight is gone after 1.5 s and takes its pending drops with it. A delay of 1.1 s still
  // lets all three out, 1.2 s two, 1.4 s one, and at 1.6 s even the first comes too late.
  for (Case c : {Case{0.2f, 3}, Case{1.1f, 3}, Case{1.2f, 2}, Case{1.4f, 1}, Case{1.6f, 0}}) {
    SCOPED_TRACE(testing::Message() << "ItemDelay " << c.itemDelay);
    ASSERT_TRUE(Load("bosses_arena.json"));
    RunFrames(3);
    Bind();
    health->ItemDelay = c.itemDelay;
    Kill();
    RunGameSeconds(2.5);
    // The three kinds are added up, so the check is on how many fell and not on which.
    EXPECT_EQ(CountNamed("Moneda(Clone)") + CountNamed("Gema(Clone)") + CountNamed("Vida(Clone)"), c.drops);
  }
}

TEST_F(MiniBossFight, TheCombatMusicGoesWithTheKnightAndTheLevelsMusicZoneTakesOverBeyondTheArena) {
  const auto* combat = engine::Assets::Get<engine::AudioClip>("audio/bosses/combate.song.json");
  auto playing = [](const engine::AudioClip* clip) {
    // Voices are matched by the address of their clip, so this relies on Assets::Get giving the
    // same clip object that the knight plays.
    for (const auto& voice : engine::AudioEngine::PlayingVoices())
      if (voice.clip == clip) return true;
    return false;
  };
  StartFight(-4);
  EXPECT_TRUE(playing(combat));
  Kill();
  RunGameSeconds(1.6);
  // The audio engine is moved on by hand so that its list of voices reflects the knight's removal.
  engine::AudioEngine::Advance(0.05f);
  EXPECT_FALSE(playing(combat)) << "the fight's music ends with the knight";

  Place(*player, {16, 0.55f});
  RunFrames(2);
  EXPECT_TRUE(Object("Salida del castillo").GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(MiniBossFight, ADeadKnightNeitherChasesNorChargesAndDiesOnlyOnce) {
  StartFight(-4);
  Kill();
  EXPECT_FALSE(behaviour->Enabled());
  // This is close enough to touch, which would start a charge if the behaviour were still on.
  Place(*player, {boss->Position().x - 1, boss->Position().y});
  RunFrames(3);
  EXPECT_EQ(State(*boss), "DeadEnemy");
  EXPECT_FALSE(animator->IsTriggerSet(engine::Intern("Carga")));

  health->AddDamage(3);  // the falling body is struck again
  // Counting the hit would give -3; the health stays at 0 and no second death sword is planted.
  EXPECT_EQ(health->totalhealth, 0);
  EXPECT_EQ(CountNamed("EspadaCaida(Clone)"), 1);
  // By now a little over half a second has passed since the death, after the slow motion ends at
  // 0.4 s and before the blink starts at 0.8 s, so full speed and white are expected.
  RunGameSeconds(0.5);
  EXPECT_EQ(Time::Scale(), 1) << "no second slow motion";
  EXPECT_EQ(sprite->color, Color::White());
}

TEST_F(MiniBossFight, AKnightDestroyedOrSwitchedOffInTheSlowWindowGivesTimeBack) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    ASSERT_TRUE(Load("bosses_arena.json"));
    RunFrames(3);
    Bind();
    Kill();
    // 0.2 s lies inside the slow stretch from 0.1 to 0.4 s, so the knight leaves while it still
    // owes the game its speed.
    RunGameSeconds(0.2);
    ASSERT_FLOAT_EQ(Time::Scale(), 0.2f);
    if (destroy) world.Scene().Destroy(boss);
    else boss->SetActive(false);
    RunOneFrame();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::PhysicsStep(), Time::kDefaultPhysicsStep);
  }
}

TEST_F(MiniBossFight, ASlowMotionSpeedOfZeroAtRunTimeIsOneErrorLineAndATenth) {
  // Writing the field after the scene has loaded gets past the load check, so the death itself has
  // to cope with the 0.
  health->_velocidad = 0;
  Kill();
  RunGameSeconds(0.2);
  EXPECT_FLOAT_EQ(Time::Scale(), game::HealtMiniBoss::kFallbackVelocidad);
  RunGameSeconds(0.4);
  EXPECT_EQ(Time::Scale(), 1) << "the game is not frozen for good";
  // The whole death logs one error, not one for each frame of slow motion.
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

TEST(MiniBossData, ASlowMotionSpeedLeftOutZeroOrLessIsALoadErrorWithItsPlace) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  // Each text is put inside the component's JSON just before its closing brace, hence the leading
  // commas. Of the four, the one with 0.3 is the one that loads.
  for (const char* velocidad : {"", R"(, "_velocidad": 0)", R"(, "_velocidad": -0.5)", R"(, "_velocidad": 0.3)"}) {
    SCOPED_TRACE(velocidad);
    const auto scene = nlohmann::json::parse(std::string(R"({ "objects": [
      { "name": "Barra", "components": [{ "type": "Canvas" }],
        "children": [{ "name": "Relleno", "components": [{ "type": "UIImage" }] }] },
      { "name": "Caballero", "components": [
          { "type": "PhysicsBody" }, { "type": "SpriteRenderer" },
          { "type": "Animator", "controller": "anim/bosses/caballero.json" },
          { "type": "HealtMiniBoss", "totalhealth": 150, "barraDeVida": "Barra/Relleno", "_CanvasVida": "Barra",
            "_Hurt": "Caballero/Herida", "PrefabEspadaMuerte": "templates/bosses/espada_muerte.json",
            "InstanciadorEspadaMuerte": "Caballero")") +
                                             velocidad + R"( }],
        "children": [{ "name": "Herida", "components": [{ "type": "BoxCollider", "isTrigger": true }] }] } ] })");
    std::vector<std::string> errors;
    const bool loaded = engine::LoadSceneJson(scene, "scenes/Castillo.json", -1, errors) != nullptr;
    if (std::string(velocidad).find("0.3") != std::string::npos) {
      EXPECT_TRUE(loaded);
      EXPECT_TRUE(errors.empty()) << errors[0];
      continue;
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the beginning of the message
    // and leaves its end open. The indices count from 0: object 1 is Caballero, and component 3
    // follows its body, sprite and animator.
    EXPECT_EQ(errors[0].rfind("scenes/Castillo.json: /objects/1/components/3: HealtMiniBoss on Caballero: "
                              "_velocidad must be above 0",
                              0),
              0u)
        << errors[0];
  }
}

TEST_F(MiniBossFight, TheSummonedSwordHurtsOnlyThePlayerEachTimeAndGoesAfterItsLivingTime) {
  auto* playerHealth = player->GetComponent<game::PlayerHealth>();
  const auto* sword = engine::Assets::Get<engine::ObjectTemplate>("templates/bosses/espada.json");
  ASSERT_NE(sword, nullptr);
  Place(*player, {-8, 0.55f});
  RunFrames(2);
  engine::GameObject* spawned = engine::Instantiate(world.Scene(), *sword, {-8, 0, 0});
  // The reference turns empty when the sword is destroyed, so the loop below can test it where a
  // raw pointer would dangle.
  const engine::Ref<engine::GameObject> blade(spawned);
  const double born = Time::Now();
  RunFrames(2);
  EXPECT_FLOAT_EQ(playerHealth->totalhealth, 85);

  // Leaving and coming back makes a second entry into the blade. Each entry costs 15, so the
  // health goes from 85 to 70.
  Place(*player, {-12, 0.55f});
  RunFrames(2);
  Place(*player, {-8, 0.55f});
  RunFrames(2);
  EXPECT_FLOAT_EQ(playerHealth->totalhealth, 70) << "it can hit more than once";

  // The knight's own body does not set it off.
  Place(*boss, {-8, 1});
  RunFrames(2);
  EXPECT_FLOAT_EQ(playerHealth->totalhealth, 70);

  while (blade && Time::Now() < born + 2) RunOneFrame();
  EXPECT_FALSE(blade);
  // The count starts one step after the sword is made, which gives 0.8 s plus kDt. The limit of 2
  // s in the loop keeps a sword that stays from hanging the test.
  EXPECT_NEAR(Time::Now() - born, 0.8 + kDt, 2 * kDt) << "its living time counts from its first frame";
}

}  // namespace
}  // namespace bosses_test
