#include <gtest/gtest.h>

#include <cstdint>

#include "game/bosses/BossCinematica.h"
#include "game/bosses/MiniBoss.h"
#include "game/bosses/PreCombat.h"
#include "game/vitals/PlayerHealth.h"
#include "tests/game/bosses/BossWorld.h"
#include "tests/support/AllocationCounter.h"

namespace bosses_test {
namespace {

class BossFrames : public BossWorld {
 protected:
  uint64_t AllocationsOver(int frames) {
    RunSeconds(4.8);  // pools and lists reach their size
    const uint64_t before = testing_support::AllocationCount();
    RunFrames(frames);
    return testing_support::AllocationCount() - before;
  }
};

// The knight walking at a player out of its reach, its bar and music on.
TEST_F(BossFrames, TheKnightsChaseAllocatesNothing) {
  ASSERT_TRUE(Load("bosses_arena.json"));
  RunFrames(2);
  engine::GameObject& knight = Object("Caballero");
  knight.GetComponent<game::PreCombat>()->EmpezarCombate();
  knight.GetComponent<game::MiniBoss>()->speed = 0.01f;
  Place(Object("Player"), {knight.Position().x - 7, 0.55f});
  EXPECT_EQ(AllocationsOver(600), 0u);
}

// The sorcerer after the fight, a delayed glide step for every physics step, and the homing
// portal it opened.
TEST_F(BossFrames, TheSorcerersRetreatAllocatesNothing) {
  ASSERT_TRUE(Load("bosses_lair.json"));
  RunFrames(2);
  Place(Object("Player"), {-8, 0.55f});
  Object("Player").GetComponent<game::PlayerHealth>()->totalhealth = 40;
  RunSeconds(16);  // past its conversation and the portal's waking
  EXPECT_EQ(AllocationsOver(600), 0u);
}

// The entrance's sorcerer walking to its waypoint under the cinematic camera.
TEST_F(BossFrames, TheEntranceWalkAllocatesNothing) {
  ASSERT_TRUE(Load("bosses_entrance.json"));
  Place(Object("Player"), {0, 0.55f});
  RunFrames(2);
  Place(Object("Player"), {-6, 0.55f});
  Object("EntradaJefe/Cinematica/Hechicero").GetComponent<game::BossCinematica>()->speed = 0.01f;
  EXPECT_EQ(AllocationsOver(300), 0u);
}

}  // namespace
}  // namespace bosses_test
