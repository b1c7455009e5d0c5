/*
 * Checks a spawner that switches on its waiting children one at a time and makes a new copy when
 * none is left. The fixture loads the scene and runs one frame, so times in the tests count from
 * after that frame. Each test then advances simulated time and compares how many children exist
 * with how many are active, which tells reuse from creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/Pool.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
namespace {

class Spawner : public EnemyWorld {
 protected:
  void SetUp() override {
    Load("enemies_pool.json");
    RunOneFrame();
  }
  int Children(const char* pool) { return static_cast<int>(Object(pool).ChildCount()); }
  // ActiveSelf adds 1 or 0 per child, so waiting copies are left out of the sum.
  int Released(const char* pool) {
    int n = 0;
    for (engine::GameObject* c : Object(pool).Children()) n += c->ActiveSelf();
    return n;
  }
};

TEST_F(Spawner, ReleasesThePreparedCopiesEveryIntervalThenMakesNewOnes) {
  EXPECT_EQ(Children("Pool"), 3);
  EXPECT_EQ(Released("Pool"), 0);
  RunSeconds(0.9f);
  EXPECT_EQ(Released("Pool"), 0);
  // 0.9 + 0.15 puts the clock at 1.05 s, just past the first release at 1 s. The 4.9 s below stops
  // at 5.95 s, just short of the second at 6 s.
  RunSeconds(0.15f);
  EXPECT_EQ(Released("Pool"), 1);
  EXPECT_EQ(Object("Pool").Child(0)->Position(), (engine::Vec3{0, 0.625f, 0}));
  RunSeconds(4.9f);
  EXPECT_EQ(Released("Pool"), 1);
  RunSeconds(0.1f);  // 6 s
  EXPECT_EQ(Released("Pool"), 2);
  RunSeconds(5);  // 11 s
  EXPECT_EQ(Released("Pool"), 3);
  EXPECT_EQ(Children("Pool"), 3);
  RunSeconds(5);  // 16 s: none left waiting, a fourth is made
  EXPECT_EQ(Children("Pool"), 4);
  EXPECT_EQ(Released("Pool"), 4);
}

TEST_F(Spawner, WithNothingPreparedTheFirstReleaseMakesTheFirstCopy) {
  EXPECT_EQ(Children("Pool (1)"), 0);
  RunSeconds(1.05f);
  EXPECT_EQ(Children("Pool (1)"), 1);
  EXPECT_EQ(Released("Pool (1)"), 1);
}

TEST_F(Spawner, AnEnemySwitchedOffIsReleasedAgainFromTheSpawner) {
  RunSeconds(1.05f);
  engine::GameObject* first = Object("Pool").Child(0);
  first->SetPosition({-7, 3, 0});
  // Switching it off is all that makes it available again. The next 5 s reach 6.05 s, past the
  // second release.
  first->SetActive(false);
  RunSeconds(5);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->Position(), (engine::Vec3{0, 0.625f, 0}));
  EXPECT_EQ(Released("Pool"), 1) << "the same copy, not the next";
}

TEST_F(Spawner, AnyInactiveChildIsTakenLikeACopy) {
  engine::GameObject* sign = &Object("Pool (3)/Señal");
  RunSeconds(1.05f);
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_EQ(sign->Position(), (engine::Vec3{60, 0.625f, 0}));
  EXPECT_FALSE(Object("Pool (3)").Child(1)->ActiveSelf());
}

TEST_F(Spawner, AnIntervalOfZeroIsReportedAndReleasesOnce) {
  // This must be an ASSERT: the lines below call back() on the log, which needs at least one
  // entry.
  ASSERT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_NE(engine::Log::Lines().back().text.find("Pool (2)"), std::string::npos) << engine::Log::Lines().back().text;
  EXPECT_NE(engine::Log::Lines().back().text.find("_tiempo"), std::string::npos);
  RunSeconds(1.05f);
  EXPECT_EQ(Released("Pool (2)"), 1);
  RunSeconds(10);
  EXPECT_EQ(Released("Pool (2)"), 1);
  EXPECT_EQ(Children("Pool (2)"), 1);
}

}  // namespace
}  // namespace enemies_test
