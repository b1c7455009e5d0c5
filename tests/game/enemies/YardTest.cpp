#include <gtest/gtest.h>

#include "game/economy/PeajeGoblin.h"
#include "game/enemies/SkullControler.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

// The playground's enemy yard: one of each kind, each in the group the collectables sweep
// looks in, standing where it was put.
TEST(Yard, EveryKindStandsInItsGroup) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  world.RunSeconds(2);
  struct Placed {
    const char* path;
    float floor;  // the top of what it stands on
  };
  const Placed yard[] = {
      {"Goblins/Guardias/Guardia", 0},
      {"Esqueletos/Esqueleto", 0},
      {"Esqueletos/Esqueleto dormido", 0},
      {"Warriors/Guerrero", 0},
      {"Warriors/Guerrero rojo", 0},
      {"Esporas/Espora", 0},
      {"Babas/Baba", 2},
      {"Lobos/Lobo", 0},
      {"Lobos/Lobo pardo", 0},
      {"Lobos/Lobo dormido", 0},
  };
  for (const Placed& p : yard) {
    SCOPED_TRACE(p.path);
    engine::GameObject* enemy = world.Scene().FindPath(p.path);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_NEAR(enemy->Position().y, p.floor + 0.625f, 0.03f) << "its feet rest on the floor";
    EXPECT_LT(enemy->Position().x, -15) << "in the yard, west of the toll goblin";
  }
  for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The toll goblin's guards, at the yard's gate: passing the goblin unpaid sets them on the
// player; after paying they stay put.
class Ambush : public ::testing::TestWithParam<bool> {
 protected:
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
};

TEST_P(Ambush, TheGuardsComeUnlessTheTollWasPaid) {
  const bool paid = GetParam();
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  world.RunFrames(2);
  world.Object("Goblins/Goblin").GetComponent<game::PeajeGoblin>()->_pagado = paid;
  const char* guards[] = {"Goblins/Guardias/Guardia", "Goblins/Guardias/Guardia (1)", "Goblins/Guardias/Guardia (2)"};
  const float before = world.Object(guards[0]).Position().x;
  world.Object("Player").SetPosition({-14.5f, 0.65f, 0});
  world.RunSeconds(1);
  for (const char* g : guards) {
    SCOPED_TRACE(g);
    EXPECT_EQ(world.Object(g).GetComponent<game::SkullControler>()->Enabled(), !paid);
  }
  if (paid) EXPECT_EQ(world.Object(guards[0]).Position().x, before);
  else EXPECT_GT(world.Object(guards[0]).Position().x, before + 0.5f) << "on its way to the player";
}

INSTANTIATE_TEST_SUITE_P(TollPaidOrNot, Ambush, ::testing::Bool());

}  // namespace
}  // namespace enemies_test
