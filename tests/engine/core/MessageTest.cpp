#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

using engine::LogLevel;
using testing_support::Probe;
using testing_support::TestWorld;

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Load("core_messages.json")); }
  std::vector<Probe*> LeafProbes() {
    std::vector<Probe*> out;
    world.Object("Root/Mid/Leaf").GetComponents(out);
    return out;
  }
  TestWorld world;
};

TEST_F(Messages, UpwardsReachesTheObjectAndEveryAncestorWithConversion) {
  Probe* root = world.Object("Root").GetComponent<Probe>();
  world.Object("Root/Mid/Leaf").SendMessageUpwards("TakeInt", engine::Value(2.75));
  for (Probe* p : LeafProbes()) EXPECT_EQ(p->lastInt, 2) << "a number reaches an int receiver truncated";
  EXPECT_EQ(root->lastInt, 2);

  world.Object("Root/Mid/Leaf").SendMessageUpwards("TakeFloat", engine::Value(3));
  EXPECT_FLOAT_EQ(root->lastFloat, 3.0f) << "an integer sender reaches a float receiver as that number";
}

TEST_F(Messages, PlainSendStaysOnTheObjectAndInactiveObjectsGetNothing) {
  Probe* root = world.Object("Root").GetComponent<Probe>();
  world.Object("Root/Mid/Leaf").SendMessage("TakeInt", engine::Value(5));
  EXPECT_EQ(root->lastInt, 0);
  EXPECT_EQ(LeafProbes()[1]->lastInt, 5);

  world.Object("Root/Mid").SetActive(false);
  world.Object("Root/Mid/Leaf").SendMessage("TakeInt", engine::Value(9));
  EXPECT_EQ(LeafProbes()[0]->lastInt, 5);
}

TEST_F(Messages, UnknownMethodsAreNoErrorButAWrongArgumentIs) {
  world.Object("Root").SendMessage("NobodyHasThis", engine::Value(1));
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
  world.Object("Root").SendMessage("TakeInt", engine::Value("text"));
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Probe.TakeInt takes number, not a text"));
  EXPECT_EQ(world.Object("Root").GetComponent<Probe>()->lastInt, 0);
}

TEST_F(Messages, DelayedAndRepeatingCallsRunInScaledTimeAndStopWithTheObject) {
  Probe* root = world.Object("Root").GetComponent<Probe>();
  Probe* leaf = LeafProbes()[0];
  testing_support::Journal().clear();
  root->Invoke("Poke", 0.1f);
  leaf->InvokeRepeating("Poke", 0.0f, 1.0f / 60.0f);
  EXPECT_TRUE(root->IsInvoking("Poke"));
  world.Run(6);  // 0.1 s
  auto count = [](const std::string& line) {
    const auto& j = testing_support::Journal();
    return std::count(j.begin(), j.end(), line);
  };
  EXPECT_EQ(count("Root.Poke"), 1);
  EXPECT_EQ(count("Leaf.Poke"), 6);
  EXPECT_FALSE(root->IsInvoking("Poke"));

  world.Scene().Destroy(&world.Object("Root/Mid/Leaf"));
  world.Run(5);
  EXPECT_EQ(count("Leaf.Poke"), 7) << "calls end with their object";

  root->Invoke("TakeInt", 0);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Invoke: Probe has no method \"TakeInt\" without arguments"));
}
