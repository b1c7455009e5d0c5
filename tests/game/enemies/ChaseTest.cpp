#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Colliders.h"
#include "game/enemies/Dormir.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/SkullBasic.h"
#include "game/enemies/SkullControler.h"
#include "game/enemies/Warrior2.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

constexpr const char* kSleeper = "Esqueletos/Esqueleto dormido";

class Chase : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_chase.json");
    RunOneFrame();
  }
  // Puts the enemy at `home` and the player `dx` units to its right (left when negative),
  // runs three frames and tells how far the enemy went toward the player.
  float StepAfter(const std::string& path, engine::Vec2 home, float dx) {
    Object(path).SetPosition({home, 0});
    Object("Player").SetPosition({home.x + dx, home.y, 0});
    RunFrames(3);
    return (Object(path).Position().XY() - home).Length() * (dx > 0 ? 1.0f : -1.0f) *
           (Object(path).Position().x >= home.x ? 1.0f : -1.0f);
  }
  void WakeSleeper() {
    Put("Player", {31, 0});
    RunSeconds(2.1f);
    ASSERT_TRUE(Object(kSleeper).GetComponent<game::SkullBasic>()->_activado);
  }
};

// What each chaser shows: true while it chases, false while it idles.
struct Chaser {
  const char* path;
  float radius;
  float inside;           // a distance within the radius, clear of its body
  bool movesAtTheRadius;  // otherwise it neither moves nor switches its animation there
  float rightScale;       // x scale while the player is to its right
  float depthScale;
  std::function<bool(engine::Animator&)> chasing;
};

TEST_F(Chase, EachChaserAtInsideAndBeyondItsRadius) {
  WakeSleeper();
  auto notIdle = [](engine::Animator& a) { return !a.GetBool("Idle"); };
  const Chaser table[] = {
      {"Esqueletos/Esqueleto", 3, 2.5f, true, 1, 0, notIdle},
      {kSleeper, 3, 2.5f, true, 1, 0, notIdle},
      {"Goblins/Guardia", 3, 2.5f, false, -1, 0, notIdle},
      {"Lobos/Lobo", 3, 2.5f, false, -1, 0, notIdle},
      {"Warriors/Guerrero rojo", 3, 2.5f, false, -1, 0, [](engine::Animator& a) { return a.GetBool("WalkingEscudo"); }},
      {"Lobos/Lobo pardo", 3, 2.5f, false, -1, 1,
       [](engine::Animator& a) { return engine::NameText(a.CurrentStateName()) == "Enemy_walk"; }},
      // The sleeper woke for 3 units only until the player was first away; asleep it wakes for 1.
      {"Lobos/Lobo dormido", 1, 0.98f, false, -1, 0, [](engine::Animator& a) { return !a.GetBool("Durmiendo"); }},
  };
  for (const Chaser& c : table) {
    SCOPED_TRACE(c.path);
    const engine::Vec2 home = engine::Vec2(std::round(Object(c.path).Position().x), 0);
    EXPECT_NEAR(StepAfter(c.path, home, c.radius + 1), 0, 1e-5f);
    EXPECT_FALSE(c.chasing(Anim(c.path))) << "beyond the radius it idles";
    const float atRadius = StepAfter(c.path, home, c.radius);
    if (c.movesAtTheRadius) {
      EXPECT_GT(atRadius, 0.01f);
      EXPECT_TRUE(c.chasing(Anim(c.path)));
    } else {
      EXPECT_NEAR(atRadius, 0, 1e-5f);
      EXPECT_FALSE(c.chasing(Anim(c.path))) << "at the radius it keeps what it was doing";
    }
    EXPECT_GT(StepAfter(c.path, home, c.inside), 0.01f) << "within the radius it closes in";
    EXPECT_TRUE(c.chasing(Anim(c.path)));
    EXPECT_EQ(Object(c.path).LocalScale(), (engine::Vec3{c.rightScale, 1, c.depthScale}));
    EXPECT_GT(StepAfter(c.path, home, -c.inside), 0.01f);
    EXPECT_EQ(Object(c.path).LocalScale(), (engine::Vec3{-c.rightScale, 1, c.depthScale}));
    Put("Player", {-100, 0});
  }
}

TEST_F(Chase, AChaserBelowThePlayerClimbsStraightAtItBySettingItsPosition) {
  Put("Player", {61.5f, 1.5f});
  RunSeconds(0.5f);
  const engine::Vec3 at = Object("Goblins/Guardia").Position();
  EXPECT_GT(at.x, 60.3f);
  EXPECT_NEAR(at.y, at.x - 60, 0.02f) << "the step goes straight along the diagonal";
  EXPECT_EQ(at.z, 0);
  EXPECT_EQ(Object("Goblins/Guardia").GetComponent<engine::PhysicsBody>()->Velocity(), engine::Vec2(0, 0));
}

TEST_F(Chase, TheSleepingSkeletonWakesInTwoStepsAndStandsUpOnceAfterFalling) {
  auto& skull = *Object(kSleeper).GetComponent<game::SkullBasic>();
  auto& body = *Object(kSleeper).GetComponent<engine::PhysicsBody>();
  auto& capsule = *Object(kSleeper + std::string("/Cuerpo")).GetComponent<engine::CapsuleCollider>();
  const char* weapon = "Esqueletos/Esqueleto dormido/Arma";
  EXPECT_EQ(body.Type(), engine::PhysicsBody::BodyType::Static);
  EXPECT_FALSE(capsule.Enabled());
  EXPECT_EQ(State(kSleeper), "Dormido");
  Put("Player", {31, 0});
  // Stepping out and back in while it wakes starts no second wake-up.
  Put("Player", {34, 0}, 10);
  Put("Player", {31, 0}, 10);
  RunSeconds(0.55f);
  EXPECT_FALSE(Anim(kSleeper).GetBool("Activar"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Anim(kSleeper).GetBool("Activar"));
  EXPECT_TRUE(capsule.Enabled());
  EXPECT_EQ(body.Type(), engine::PhysicsBody::BodyType::Dynamic);
  EXPECT_FALSE(skull._activado);
  EXPECT_EQ(State(kSleeper), "Levantarse");
  RunSeconds(1);
  EXPECT_TRUE(skull._activado);
  EXPECT_TRUE(Object(weapon).ActiveSelf());
  RunFrames(3);
  EXPECT_EQ(State(kSleeper), "Attack") << "the player stays in its trigger area";

  // Down to 2: it falls, lies static for 0.8 s + _revivir (2 s), and stands up again.
  Hit(kSleeper, 3);
  RunOneFrame();
  EXPECT_TRUE(skull._muerto);
  EXPECT_FALSE(skull._activado);
  EXPECT_FALSE(Object(weapon).ActiveSelf());
  EXPECT_EQ(State(kSleeper), "Colapso");
  RunSeconds(0.85f);
  EXPECT_FALSE(skull._activado) << "still down";
  EXPECT_EQ(body.Type(), engine::PhysicsBody::BodyType::Static);
  EXPECT_FALSE(capsule.Enabled());
  Put("Player", {-100, 0});
  Put("Player", {31, 0});  // touching it while it lies changes nothing
  RunSeconds(1.8f);
  EXPECT_FALSE(skull._activado);
  RunSeconds(0.3f);
  EXPECT_TRUE(skull._activado);
  EXPECT_TRUE(Anim(kSleeper).GetBool("Activar"));
  EXPECT_TRUE(capsule.Enabled());
  EXPECT_EQ(body.Type(), engine::PhysicsBody::BodyType::Dynamic);
  EXPECT_TRUE(Object(weapon).ActiveSelf());

  // The last 2 kill it through its health, without another fall.
  Hit(kSleeper, 2);
  RunOneFrame();
  EXPECT_EQ(State(kSleeper), "DeadEnemy");
  RunSeconds(2.1f);
  EXPECT_FALSE(Exists(kSleeper));
}

TEST_F(Chase, TheSleeperChasesGoesHomeAndFallsAsleepThere) {
  // This one had the player within its 3 units from the start.
  const char* wolf = "Lobos/Lobo dormido (1)";
  auto& sleeper = *Object(wolf).GetComponent<game::Dormir>();
  RunFrames(20);
  EXPECT_EQ(sleeper.distance, 3);
  EXPECT_FALSE(Anim(wolf).GetBool("Durmiendo"));
  EXPECT_GT(X(wolf), -101.7f);
  // The player gets away: the sleeper heads home, facing it, and chases again within 2.
  Put("Player", {-95, 0}, 2);
  EXPECT_EQ(sleeper.distance, 2);
  EXPECT_FALSE(Anim(wolf).GetBool("Durmiendo"));
  EXPECT_EQ(FacingX(wolf), 1) << "home is to its left";
  const float goingHome = X(wolf);
  EXPECT_LT(goingHome, -101.6f);
  Put("Player", {goingHome + 1.8f, 0}, 10);
  EXPECT_GT(X(wolf), goingHome) << "back to the chase";
  Put("Player", {40, 0});
  RunSeconds(1);
  EXPECT_EQ(X(wolf), -102);
  EXPECT_EQ(sleeper.distance, 1);
  EXPECT_TRUE(Anim(wolf).GetBool("Durmiendo"));
  EXPECT_EQ(Object(wolf).LocalScale(), (engine::Vec3{-1, 1, 0})) << "asleep, it faces right";
  RunOneFrame();
  EXPECT_EQ(State(wolf), "Dormido");
}

TEST_F(Chase, TheSleeperStopsWhileThePlayerTouchesIt) {
  const char* wolf = "Lobos/Lobo dormido";
  auto& sleeper = *Object(wolf).GetComponent<game::Dormir>();
  Put("Player", {150.95f, 0}, 6);
  EXPECT_EQ(sleeper.speed, 0);
  EXPECT_EQ(State(wolf), "Attack");
  Put("Player", {-100, 0});
  EXPECT_EQ(sleeper.speed, 1);
}

TEST_F(Chase, TheChasingWarriorDefendsThenCreeps) {
  const char* warrior = "Warriors/Guerrero rojo";
  auto& w = *Object(warrior).GetComponent<game::Warrior2>();
  Put("Player", {180.8f, 0});
  EXPECT_EQ(w.speed, 0);
  EXPECT_TRUE(Anim(warrior).GetBool("Defensa"));
  RunFrames(2);
  EXPECT_EQ(State(warrior), "Escudo");
  Put("Player", {182.5f, 0});
  EXPECT_FLOAT_EQ(w.speed, 0.1f);
  EXPECT_FALSE(Anim(warrior).GetBool("Defensa"));
  const float x = X(warrior);
  RunSeconds(1);
  EXPECT_NEAR(X(warrior) - x, 0.1f, 0.01f);
}

TEST_F(Chase, TheTollGoblinsGuardsWaitUntilTheyAreSetOn) {
  const char* guards[] = {"Goblins/Guardias/Guardia", "Goblins/Guardias/Guardia (1)", "Goblins/Guardias/Guardia (2)"};
  Put("Player", {212, 0}, 30);
  for (const char* g : guards) {
    SCOPED_TRACE(g);
    EXPECT_FALSE(Object(g).GetComponent<game::SkullControler>()->Enabled());
  }
  EXPECT_EQ(X(guards[2]), 211.2f);
  for (const char* g : guards) Object(g).GetComponent<game::SkullControler>()->SetEnabled(true);
  RunSeconds(0.5f);
  EXPECT_GT(X(guards[0]), 209.2f);
  EXPECT_GT(X(guards[1]), 210.2f);
}

}  // namespace
}  // namespace enemies_test
