/*
 * Follows the sorcerer's fight from its first attack to the exit portal: facing, teleports,
 * bursts, the end at low player health, then the glide, the conversation and the portal. The
 * fixture runs a few frames after loading, so tests begin with the fight under way. Touch and
 * HurtPlayerTo each change the world and run one frame, the one on which the sorcerer reacts. The
 * time after that frame is the zero point for the delays that the tests measure.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/bosses/CombatBoss.h"
#include "game/vitals/PlayerHealth.h"
#include "tests/game/bosses/BossWorld.h"

namespace bosses_test {
namespace {

using engine::Time;
using engine::Vec2;

// The sorcerer's lair: the player, the sorcerer, its stop point, the exit portal it opens and
// a stand-in for the conversation after the fight.
class SorcererFight : public BossWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load("bosses_lair.json"));
    RunFrames(3);
    boss = &Object("Hechicero");
    player = &Object("Player");
    fight = boss->GetComponent<game::CombatBoss>();
    sprite = boss->GetComponent<engine::SpriteRenderer>();
    animator = boss->GetComponent<engine::Animator>();
    health = player->GetComponent<game::PlayerHealth>();
    talk = ConversationWatch::On(Object("Dialogos"));
  }
  // Walks the player into the sorcerer from `side` (−1 left, +1 right, 0 from straight above).
  void Touch(float side) {
    const engine::Vec2 at = boss->Position().XY();
    // From the side the player stands 0.9 away and a little higher; from above it has exactly the
    // sorcerer's x, so there is no side to tell.
    Place(*player, side == 0 ? Vec2(at.x, at.y + 1.25f) : Vec2(at.x + side * 0.9f, at.y + 0.3f));
    RunOneFrame();
  }
  // Runs up to the last frame before game time `t`.
  void RunUntilJustBefore(double t) {
    while (Time::Now() + kDt < t - 1e-6) RunOneFrame();
  }
  // Ends the fight: the player's health falls to `value`.
  double HurtPlayerTo(float value) {
    // The health is written directly, so no attack or knockback is involved, and the sorcerer
    // finds the new value on the frame that follows.
    health->totalhealth = value;
    RunOneFrame();
    return Time::Now();
  }

  engine::GameObject* boss = nullptr;
  engine::GameObject* player = nullptr;
  game::CombatBoss* fight = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Animator* animator = nullptr;
  game::PlayerHealth* health = nullptr;
  ConversationWatch* talk = nullptr;
};

TEST_F(SorcererFight, ItStartsInCombatWithAnAttackAndFacesThePlayer) {
  EXPECT_TRUE(animator->GetBool("Combat"));
  EXPECT_EQ(State(*boss), "Ataque");
  EXPECT_FALSE(fight->dialogoActivado);
  // A scale x of 1 faces left and -1 faces right; y and z stay 1.
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(1, 1, 1)) << "the player starts on its left";
  Place(*player, {boss->Position().x + 3, 0.55f});
  RunOneFrame();
  EXPECT_EQ(boss->LocalScale(), engine::Vec3(-1, 1, 1));
}

TEST_F(SorcererFight, ARunIntoItTeleportsItTheTeleportDistanceBehindThePlayerAtThePlayersHeight) {
  struct Case {
    float side;       // where the player comes from
    float landAhead;  // where the boss lands, from the player, in teleport distances
  };
  // A player who comes from the left has the sorcerer land one teleport distance to its left, and
  // one from the right to its right. Straight from above, the landing is at the player's own x.
  for (Case c : {Case{-1, -1}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "player on side " << c.side);
    RunGameSeconds(1.5);  // any teleport under way is over
    Touch(c.side);
    // The player's place is taken now because the test moves it away a few lines below, while the
    // landing stays tied to this spot.
    const Vec2 at = player->Position().XY();
    const double contact = Time::Now();
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_TRUE(Active("Hechicero/Luz"));
    EXPECT_FLOAT_EQ(fight->bossPosition.y, at.y);
    Place(*player, {-20, 0.55f});  // the player runs off: the landing was fixed at the contact

    // The stages count from the contact: it lands at 0.2 s, the light goes out and the sprite
    // returns at 0.4 s, and the attack follows at 0.7 s. Each is checked on the last frame before
    // and the first one after.
    RunUntilJustBefore(contact + 0.2);
    EXPECT_FALSE(Active("Hechicero/Reaparece"));
    RunOneFrame();
    EXPECT_TRUE(Active("Hechicero/Reaparece"));
    EXPECT_NEAR(boss->Position().x, at.x + c.landAhead * fight->teleportDistance, 1e-4);
    EXPECT_NEAR(boss->Position().y, at.y, 0.05) << "at the player's height when it ran in";
    EXPECT_FALSE(sprite->Enabled()) << "still hidden in the light";

    RunUntilJustBefore(contact + 0.4);
    EXPECT_TRUE(Active("Hechicero/Luz"));
    RunOneFrame();
    EXPECT_FALSE(Active("Hechicero/Luz"));
    EXPECT_TRUE(sprite->Enabled());

    RunUntilJustBefore(contact + 0.7);
    EXPECT_FALSE(animator->IsTriggerSet(engine::Intern("Ataca")));
    RunOneFrame();
    // The animator may take up the trigger on the same frame that sets it, so being in the attack
    // state counts as well.
    EXPECT_TRUE(animator->IsTriggerSet(engine::Intern("Ataca")) || State(*boss) == "Ataque");
    RunGameSeconds(1);
    EXPECT_FALSE(Active("Hechicero/Reaparece"));
  }
}

TEST_F(SorcererFight, ASorcererWithoutItsSoundsStillTeleportsAllTheWay) {
  // With both sounds missing, the steps that would play them must not stop the rest of the
  // sequence.
  fight->_audio1 = nullptr;
  fight->_audio2 = nullptr;
  Touch(-1);
  // Works out the landing right after the contact; the player came from the left, so it is one
  // teleport distance to the left.
  const float landing = player->Position().x - fight->teleportDistance;
  RunGameSeconds(2);
  EXPECT_NEAR(boss->Position().x, landing, 1e-4);
  EXPECT_TRUE(sprite->Enabled());
  EXPECT_FALSE(Active("Hechicero/Luz"));
}

TEST_F(SorcererFight, TheFightEndsWhenThePlayerIsDownTo50AndNotAt51) {
  // 51 is just above the limit and changes nothing, not even the collider; 50 itself already ends
  // the fight.
  HurtPlayerTo(51);
  EXPECT_FALSE(fight->dialogoActivado);
  EXPECT_TRUE(boss->GetComponent<engine::CircleCollider>()->Enabled());

  HurtPlayerTo(50);
  EXPECT_TRUE(fight->dialogoActivado);
  EXPECT_TRUE(fight->hasMoved);
  EXPECT_FALSE(boss->GetComponent<engine::CircleCollider>()->Enabled());
  EXPECT_EQ(boss->Layer(), engine::Layers::IndexOf("IgnorePlayer"));
  EXPECT_FALSE(animator->GetBool("Combat"));
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_TRUE(animator->GetBool("Portal"));
}

TEST_F(SorcererFight, TheConversationStartsFiveSecondsAfterTheFightAndOnlyOnce) {
  const double end = HurtPlayerTo(40);
  // A second drop in health after the end must not start the five seconds again, so `end` keeps
  // the time of the first.
  HurtPlayerTo(30);
  RunUntilJustBefore(end + 4.98);
  EXPECT_TRUE(talk->started.empty());
  RunFrames(3);
  ASSERT_EQ(talk->started.size(), 1u);
  EXPECT_GE(talk->started[0] - end, 5 - 1e-4);
  // The start may come up to one frame after the five seconds, since it happens on a frame.
  EXPECT_LE(talk->started[0] - end, 5 + kDt + 1e-4);
  EXPECT_TRUE(Active("Dialogos/Panel"));
  // Six more seconds would be enough for a second conversation to start if the later drop had set
  // off its own wait.
  RunGameSeconds(6);
  EXPECT_EQ(talk->started.size(), 1u);
}

TEST_F(SorcererFight, AfterTheFightItGlidesToItsStopPointFromOneAndAHalfSecondsOnAndStaysThere) {
  const Vec2 start = boss->Position().XY();
  const double end = HurtPlayerTo(50);
  RunUntilJustBefore(end + 1.5);
  // Until 1.5 s the body is still dynamic. The glide then makes it kinematic, so that gravity and
  // contacts no longer move it.
  EXPECT_EQ(boss->GetComponent<engine::PhysicsBody>()->Type(), engine::PhysicsBody::BodyType::Dynamic);
  EXPECT_FALSE(Active("Hechicero/Estela"));
  RunFrames(2);
  EXPECT_EQ(boss->GetComponent<engine::PhysicsBody>()->Type(), engine::PhysicsBody::BodyType::Kinematic);
  EXPECT_TRUE(Active("Hechicero/Estela"));
  EXPECT_TRUE(Active("Hechicero/Deslizar"));

  const Vec2 stop = Object("Parada").Position().XY();
  const float total = (stop - start).Length();
  // 0.2 units per second for every step of the glide: the stop point is reached in its time.
  RunGameSeconds(total / (0.2 * 50 * kDt) + 2);
  // Being within 0.1 of the stop point counts as arrived, so it need not rest exactly on it.
  EXPECT_LE((boss->Position().XY() - stop).Length(), 0.1f + 1e-4);
  EXPECT_EQ(boss->GetComponent<engine::PhysicsBody>()->Velocity(), Vec2(0, 0));
  const Vec2 rest = boss->Position().XY();
  RunGameSeconds(1);
  EXPECT_EQ(boss->Position().XY(), rest);
}

TEST_F(SorcererFight, ThePortalOpensOnlyOnceTheFightIsOver) {
  // Called during the fight, this has no effect and leaves nothing pending; the same call after
  // the end opens the exit.
  fight->AbrirPortal();
  EXPECT_FALSE(Active("Salida"));
  HurtPlayerTo(20);
  fight->AbrirPortal();
  EXPECT_TRUE(Active("Salida"));
}

TEST_F(SorcererFight, ThePortalAnimationOpensThePortalAfterTheConversationHasStarted) {
  const double end = HurtPlayerTo(20);
  double opened = 0;
  // `opened` stays 0 until the exit is first seen active, and 600 frames is the limit for waiting.
  for (int i = 0; i < 600 && !opened; ++i) {
    RunOneFrame();
    if (Active("Salida")) opened = Time::Now();
  }
  ASSERT_GT(opened, 0);
  EXPECT_GT(opened - end, 5) << "the portal opens once the conversation is under way";
}

TEST_F(SorcererFight, TheBurstComesOutAtTheSpawnOffsetWhicheverWayTheSorcererFaces) {
  for (float side : {-3.0f, 3.0f}) {
    Place(*player, {boss->Position().x + side, 0.55f});
    RunOneFrame();
    fight->Rafaga();
    engine::GameObject* burst = nullptr;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      if (o.Name() == "Rafaga(Clone)" && !o.IsBeingDestroyed()) burst = &o;
      return true;
    });
    ASSERT_NE(burst, nullptr);
    // The offset is the marker's local position, added without mirroring. The scale of -1 for a
    // player on the right would otherwise put the burst on the other side.
    const engine::Vec3 offset = Object("Hechicero/Rafaga").LocalPosition();
    EXPECT_EQ(burst->Position().XY(), (boss->Position() + offset).XY());
    // The burst is removed before the next round, and the search above skips one that is being
    // destroyed, so it finds the one just fired.
    world.Scene().Destroy(burst);
    RunOneFrame();
  }
}

TEST_F(SorcererFight, ABurstHurtsThePlayerStandingInItOnce) {
  const auto* burst = engine::Assets::Get<engine::ObjectTemplate>("templates/bosses/rafaga.json");
  ASSERT_NE(burst, nullptr);
  Place(*player, {-8, 0.55f});
  RunFrames(2);
  const float before = health->totalhealth;
  engine::Instantiate(world.Scene(), *burst, {-8, 0, 0});
  RunGameSeconds(1);
  // The player stands in the burst for its whole life and loses 10 once, not again on each frame.
  EXPECT_FLOAT_EQ(health->totalhealth, before - 10);
  EXPECT_EQ(CountNamed("Rafaga(Clone)"), 0) << "gone after its living time";
}

}  // namespace
}  // namespace bosses_test
