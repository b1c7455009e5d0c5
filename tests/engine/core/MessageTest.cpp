/*
 * Exercises calling component methods by name: sent to an object, sent up through its ancestors,
 * or booked for later with Invoke. Arguments travel as engine::Value and are converted to the type
 * the receiver takes, and probes record the last number they got so that tests can see who was
 * reached. The scene nests Root, Mid and Leaf, with a probe on Root and several on Leaf. Further
 * tests cover a receiver that adds a component during delivery and the copying of Value itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/Probe.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TestWorld.h"

using engine::LogLevel;
using testing_support::Probe;
using testing_support::TestWorld;

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Load("core_messages.json")); }
  // Collects the leaf's probes afresh on each call; the object holds at least two, since tests
  // index 0 and 1.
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
  // The second probe is checked to show that delivery does not stop at the first receiver.
  EXPECT_EQ(LeafProbes()[1]->lastInt, 5);

  world.Object("Root/Mid").SetActive(false);
  world.Object("Root/Mid/Leaf").SendMessage("TakeInt", engine::Value(9));
  // Leaf is switched off only through Mid, and that is enough: the 5 from the earlier message is
  // still there.
  EXPECT_EQ(LeafProbes()[0]->lastInt, 5);
}

TEST_F(Messages, UnknownMethodsAreNoErrorButAWrongArgumentIs) {
  // A name without a receiver is ignored silently. A receiver that exists but cannot take the
  // argument logs an error and is not called, so lastInt stays 0.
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
  // With no delay and a period of one frame it fires once a frame: six times in the 0.1 s, or six
  // frames, run below.
  leaf->InvokeRepeating("Poke", 0.0f, 1.0f / 60.0f);
  EXPECT_TRUE(root->IsInvoking("Poke"));
  world.RunSeconds(0.1);
  auto count = [](const std::string& line) {
    const auto& j = testing_support::Journal();
    return std::count(j.begin(), j.end(), line);
  };
  EXPECT_EQ(count("Root.Poke"), 1);
  EXPECT_EQ(count("Leaf.Poke"), 6);
  EXPECT_FALSE(root->IsInvoking("Poke"));

  world.Scene().Destroy(&world.Object("Root/Mid/Leaf"));
  world.RunFrames(5);
  // Destruction waits for the end of the next frame, so one more call gets through, 6 + 1, and the
  // other four frames add none.
  EXPECT_EQ(count("Leaf.Poke"), 7) << "calls end with their object";

  // Invoke passes no argument, so a method that needs one is refused at once, before any frame
  // runs.
  root->Invoke("TakeInt", 0);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Invoke: Probe has no method \"TakeInt\" without arguments"));
}

namespace {

// Takes the message and adds, on its first call, a Probe beside itself.
class Grower : public engine::Component {
  ENGINE_CLASS(Grower, engine::Component)
 public:
  int calls = 0;
  void TakeInt(int) {
    // Adds to the owner's components while a message is being delivered to them. The counter
    // limits this to the first call; otherwise every message would add another probe.
    if (calls++ == 0) Owner().AddComponent<Probe>();
  }
};

// Messages find a method by the name given here, so Grower answers to the same "TakeInt" as Probe.
void Grower::Describe(engine::ClassBuilder<Grower>& c) { c.Method<&Grower::TakeInt>("TakeInt"); }
TEST_REGISTER_CLASS(Grower);

}  // namespace

TEST_F(Messages, AComponentAddedByAReceiverGetsTheMessageStillOnItsWay) {
  engine::GameObject& leaf = world.Object("Root/Mid/Leaf");
  engine::GameObject& alone = *world.Scene().CreateObject("Alone");
  // On the lone object the receivers grow from one to two during the send, so delivery cannot rely
  // on a count taken at the start.
  for (engine::GameObject* o : {&leaf, &alone}) {  // among other receivers, and the only one
    auto* grower = o->AddComponent<Grower>();
    o->SendMessage("TakeInt", engine::Value(3));
    std::vector<Probe*> probes;
    o->GetComponents(probes);
    ASSERT_FALSE(probes.empty());
    // GetComponents lists components in the order they were added, so the last probe is the new
    // one.
    EXPECT_EQ(probes.back()->lastInt, 3) << o->Name() << ": the added one takes the message that made it";

    o->SendMessage("TakeInt", engine::Value(4));
    for (Probe* p : probes) EXPECT_EQ(p->lastInt, 4) << o->Name() << ": the next message reaches every one";
    // Two sends, two calls: growing the list must not deliver a message twice to a component
    // already served.
    EXPECT_EQ(grower->calls, 2);
  }
}

TEST(MessageArgument, EveryKindCopiesMovesAndReadsAsItself) {
  engine::Scene scene;
  engine::GameObject* object = scene.CreateObject("Target");
  const std::string longText(40, 'x');  // beyond any small-text room
  engine::Value values[] = {engine::Value(), engine::Value(2.5), engine::Value(longText), engine::Value(object),
                            engine::Value::Asset(nullptr)};
  for (const engine::Value& v : values) {
    engine::Value copy = v;
    engine::Value moved = std::move(copy);
    // Starts out holding long text, so the assignment has to replace a value of another kind and
    // not just fill an empty one.
    engine::Value assigned(longText);
    assigned = moved;
    engine::Value reassigned(1);
    reassigned = engine::Value(v);
    for (const engine::Value* w : {&moved, &assigned, &reassigned}) {
      EXPECT_EQ(w->GetKind(), v.GetKind());
      EXPECT_EQ(w->Describe(), v.Describe());
      // Asking for a kind the value does not hold gives a neutral answer: 0, empty text or null.
      EXPECT_EQ(w->Number(), v.GetKind() == engine::Value::Kind::Number ? 2.5 : 0);
      EXPECT_EQ(w->Text(), v.GetKind() == engine::Value::Kind::Text ? longText : "");
      EXPECT_EQ(w->ObjectValue(), v.GetKind() == engine::Value::Kind::Object ? object : nullptr);
      EXPECT_EQ(w->AssetValue(), nullptr);
    }
  }
}

TEST_F(Messages, ANumberReachesAnIntAsTheNearestValueItHolds) {
  struct Case {
    double sent;
    int received;
  };
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Fractions are cut toward zero, so -2.75 gives -2, and numbers beyond the range stop at its
  // nearest end. Converting such a double, or NaN, straight to int is undefined in C++, so these
  // have to be handled before the cast.
  const Case cases[] = {{2.75, 2},
                        {-2.75, -2},
                        {0.5, 0},
                        {1e12, kMax},
                        {-1e12, kMin},
                        {kMax, kMax},
                        {kMin, kMin},
                        {kMax + 0.5, kMax},
                        {std::numeric_limits<double>::infinity(), kMax},
                        {-std::numeric_limits<double>::infinity(), kMin},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  Probe* root = world.Object("Root").GetComponent<Probe>();
  for (const Case& c : cases) {
    // No case expects 12345, so a message that never arrives cannot pass on a value left by the
    // case before.
    root->lastInt = 12345;
    world.Object("Root").SendMessage("TakeInt", engine::Value(c.sent));
    EXPECT_EQ(root->lastInt, c.received) << c.sent;
  }
}
