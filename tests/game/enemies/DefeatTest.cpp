/*
 * Kills enemies with a blow of 99 and checks what is left of them: no enabled behaviour, no
 * further wounds on the player, no shots, hardly any movement and a death state. The first test
 * takes the enemies one after another in a single shared scene, so each round ends by sending the
 * player away. The second checks which defeats are written to the store.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyHealth.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

// One of each enemy of the game, as its template builds it.
class Defeat : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_all.json");
    RunOneFrame();
  }
  int Shots() { return Count("BolaEspora(Clone)") + Count("BolaX(Clone)") + Count("Charco(Clone)"); }
  // Shots loosed before the death would still be counted by Shots() and could still wound the
  // player. The inner loop looks up the same name again after each shot, so it ends only when Find
  // no longer returns one.
  void ClearShots() {
    for (const char* name : {"BolaEspora(Clone)", "BolaX(Clone)", "Charco(Clone)"})
      while (engine::GameObject* shot = world.Scene().Find(name)) {
        shot->SetActive(false);
        world.Scene().Destroy(shot);
      }
  }
  // Walks the object and all its descendants, since behaviours may sit on children, and counts
  // those whose own Enabled() is true.
  int LiveBehaviours(engine::GameObject& o) {
    int n = 0;
    for (const auto& c : o.Components())
      if (auto* b = dynamic_cast<game::EnemyBehaviour*>(c.get()); b && b->Enabled()) ++n;
    for (engine::GameObject* child : o.Children()) n += LiveBehaviours(*child);
    return n;
  }
};

TEST_F(Defeat, ADeadEnemyNoLongerMovesAttacksHurtsOrShoots) {
  const char* enemies[] = {"Esqueletos/Esqueleto",
                           "Esqueletos/Esqueleto dormido",
                           "Babas/Baba",
                           "Warriors/Guerrero",
                           "Warriors/Guerrero rojo",
                           "Goblins/Guardia",
                           "Lobos/Lobo",
                           "Lobos/Lobo pardo",
                           "Lobos/Lobo dormido",
                           "Esporas/Espora"};
  for (const char* path : enemies) {
    SCOPED_TRACE(path);
    // The player walks up and is fought for a while.
    Put("Player", Object(path).Position().XY() + engine::Vec2(1.0f, 0));
    RunSeconds(2.5f);
    // Shows that there was something to switch off; without it the zero after the death could pass
    // on an enemy that never acted.
    EXPECT_GT(LiveBehaviours(Object(path)), 0);
    Hit(path, 99);
    ClearShots();
    const size_t hits = PlayerWounds().hits.size();
    const float x = X(path);
    // No frame has run since the hit, so the behaviours must be off by the time the hit returns.
    EXPECT_EQ(LiveBehaviours(Object(path)), 0);
    // Kept short enough that the body is still there for X and State: a skeleton, for one, is
    // removed about 2 s after its death.
    RunSeconds(1.5f);
    EXPECT_EQ(PlayerWounds().hits.size(), hits) << "no blow lands after the death";
    EXPECT_EQ(Shots(), 0) << "nothing thrown or shot";
    EXPECT_NEAR(X(path), x, 0.1f) << "no chasing or patrolling";
    const std::string state = State(path);
    // The slime ends in MuerteBaba and the spore plant has moved on to Adios by now.
    EXPECT_TRUE(state == "DeadEnemy" || state == "MuerteBaba" || state == "Adios") << state;
    Put("Player", {-10, 0.6f});
  }
}

TEST_F(Defeat, ADefeatedEnemyInItsGroupIsMarkedUnderItsName) {
  Hit("Lobos/Lobo pardo", 99);
  Hit("Warriors/Guerrero", 99);
  Hit("Babas/Baba", 99);
  // The key is the object's own name without its group, so "Lobos/Lobo pardo" is stored as "Lobo
  // pardo".
  EXPECT_EQ(Store().GetString("Lobo pardo"), "true");
  EXPECT_EQ(Store().GetString("Guerrero"), "true");
  EXPECT_FALSE(Store().HasKey("Baba")) << "slimes come back";
  for (const char* path : {"Lobos/Lobo pardo", "Warriors/Guerrero"})
    EXPECT_TRUE(Object(path).CompareTag("Enemy")) << path << ": the sweep takes only enemies";
}

}  // namespace
}  // namespace enemies_test
