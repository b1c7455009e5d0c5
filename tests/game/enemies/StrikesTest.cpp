#include <gtest/gtest.h>

#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/enemies/EnemyHealth.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

// The player's sword and axes against an enemy as its template lays it out: they strike its
// body, not the wide trigger area with which it watches for the player.
class Strikes : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_strikes.json");
    RunOneFrame();
  }
  float Life(const char* path) { return Object(path).GetComponent<game::EnemyHealth>()->totalhealth; }
  void Swing() {
    Object("Player/Espada").SetActive(true);
    RunFrames(2);
    Object("Player/Espada").SetActive(false);
    RunOneFrame();
  }
};

TEST_F(Strikes, TheSwordHitsTheBodyButNotTheTriggerArea) {
  // The sword reaches 0.9 ahead of the player: into the skeleton's trigger area only...
  Put("Player", {-1.4f, 0.65f});
  Swing();
  EXPECT_EQ(Life("Esqueletos/Esqueleto"), 3);
  // ...and then into its body.
  Put("Player", {-0.9f, 0.65f});
  Swing();
  EXPECT_EQ(Life("Esqueletos/Esqueleto"), 2);
}

TEST_F(Strikes, AThrownAxeFliesThroughTheTriggerAreaIntoTheBody) {
  const auto* axe = engine::Assets::Get<engine::ObjectTemplate>("templates/player/axe.json");
  ASSERT_NE(axe, nullptr);
  engine::GameObject* thrown = engine::Instantiate(world.Scene(), *axe, {11, 0.45f, 0});
  thrown->GetComponent<engine::PhysicsBody>()->SetVelocity({8, 0});
  RunSeconds(0.6f);
  EXPECT_EQ(Life("Lobos/Lobo"), 2);
}

}  // namespace
}  // namespace enemies_test
