/*
 * Moves the player in and out of areas that deal damage, then checks the amounts its Wounds
 * component collected and the log lines written on entry. SetUp loads the zones scene anew for
 * each test and runs one frame before anything is moved. Put teleports and then runs frames, so a
 * test calls Away before coming back to get a second entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

class DamageZones : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_zones.json");
    RunOneFrame();
  }
  void Away() { Put("Player", {-40, 0}); }
};

TEST_F(DamageZones, AHitBoxHurtsThePlayerOncePerEntryAndSaysSo) {
  Put("Player", {0.2f, 0});
  RunSeconds(0.5f);
  EXPECT_EQ(PlayerWounds().hits, std::vector<float>{2});
  EXPECT_EQ(LogCount("Encontrado Player"), 1u);
  EXPECT_EQ(LogCount("Player Entro en el collider de Golpe"), 1u);
  Away();
  Put("Player", {-0.3f, 0});
  EXPECT_EQ(PlayerWounds().hits, (std::vector<float>{2, 2}));
  EXPECT_EQ(LogCount("Encontrado Player"), 2u);
  EXPECT_EQ(LogCount("Player Entro en el collider de Golpe"), 2u);
}

TEST_F(DamageZones, OnlyThePlayersOwnColliderCounts) {
  // Something else, and a collider of the player's own child that is not tagged "Player":
  // the message would reach the player through its ancestors, but nothing is sent.
  Put("Caja", {0, 0});
  Put("Caja", {10, 0});
  Put("Caja", {30, 0});
  RunSeconds(0.2f);
  EXPECT_TRUE(Object("Caja").GetComponent<Wounds>()->hits.empty());
  // Each stop is three units left of one the box used: -3, 7 and 27 against 0, 10 and 30.
  Put("Player", {-3, 0});
  Put("Player", {7, 0});
  Put("Player", {27, 0});
  EXPECT_TRUE(PlayerWounds().hits.empty());
  EXPECT_EQ(LogCount("Encontrado Player"), 0u);
}

TEST_F(DamageZones, APuddleHurtsOnEnteringAndEveryStepInsideAndDriesUpAtTenSeconds) {
  Put("Player", {10, 0});
  RunSeconds(0.5f);
  EXPECT_EQ(PlayerWounds().hits, std::vector<float>{1}) << "Daño 0 while staying";
  Away();
  PlayerWounds().hits.clear();
  // Runs one frame right after the list is cleared, so the entry's 1 comes first and the 0.5 of
  // each staying step follows it.
  Put("Player", {20, 0}, 1);
  RunSeconds(1);
  const auto& hits = PlayerWounds().hits;
  ASSERT_GE(hits.size(), 45u);
  EXPECT_LE(hits.size(), 56u) << "one staying hit per physics step (50 a second)";
  EXPECT_EQ(hits.front(), 1);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i], 0.5f);
  Away();
  // The waits so far add up to about 1.63 s, so a change to one of them must be balanced here to
  // stay just short of ten seconds.
  RunSeconds(8.3f);  // 9.9 s since the puddles appeared
  EXPECT_TRUE(Exists("Charco (2)"));
  EXPECT_TRUE(Exists("Charco"));
  RunSeconds(0.15f);
  EXPECT_FALSE(Exists("Charco (2)")) << "untouched, it dries up all the same";
  EXPECT_FALSE(Exists("Charco"));
  EXPECT_FALSE(Exists("Charco (1)"));
}

TEST_F(DamageZones, ABlastHurtsOnEnteringAndWhileInsideAndStays) {
  Put("Player", {30.5f, 0}, 1);
  RunSeconds(0.2f);
  const auto& hits = PlayerWounds().hits;
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits.front(), 3);
  EXPECT_EQ(hits.back(), 0.25f);
  Away();
  RunSeconds(11);
  EXPECT_TRUE(Exists("Onda"));
}

}  // namespace
}  // namespace enemies_test
