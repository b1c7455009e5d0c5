#include <gtest/gtest.h>

#include "game/enemies/EnemyBehaviour.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

// The playground's enemy yard: one of each kind, each in the group the collectables sweep
// looks in, standing where it was put.
TEST(Yard, EveryKindStandsInItsGroup) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  world.Run(120);
  struct Placed {
    const char* path;
    float floor;  // the top of what it stands on
  };
  const Placed yard[] = {
      {"Goblins/Guardia", 0},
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

}  // namespace
}  // namespace enemies_test
