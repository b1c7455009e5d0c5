#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TestClasses.h"

namespace anim_test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes every hook call of its state to the journal, as "label.hook".
class JournalHook : public engine::StateHook {
  ENGINE_CLASS(JournalHook, engine::StateHook)

 public:
  std::string label;
  void OnStateCreated(engine::Animator&) override { Journal().push_back(label + ".created"); }
  void OnStateEnter(engine::Animator&) override { Journal().push_back(label + ".enter"); }
  void OnStateUpdate(engine::Animator&) override { Journal().push_back(label + ".update"); }
  void OnStateExit(engine::Animator&) override { Journal().push_back(label + ".exit"); }
};
void JournalHook::Describe(engine::ClassBuilder<JournalHook>& c) { c.Field("label", &JournalHook::label); }
TEST_REGISTER_CLASS(JournalHook);

// Turns a buffered press into its trigger on the state's update, the way combo hooks do.
class BufferHook : public engine::StateHook {
  ENGINE_CLASS(BufferHook, engine::StateHook)

 public:
  static inline bool pressed = false;
  std::string trigger;
  void OnStateUpdate(engine::Animator& animator) override {
    if (!pressed) return;
    animator.SetTrigger(trigger);
    pressed = false;
  }
};
void BufferHook::Describe(engine::ClassBuilder<BufferHook>& c) { c.Field("trigger", &BufferHook::trigger); }
TEST_REGISTER_CLASS(BufferHook);

// Plays another state as soon as its own is entered.
class RedirectHook : public engine::StateHook {
  ENGINE_CLASS(RedirectHook, engine::StateHook)

 public:
  std::string to;
  void OnStateEnter(engine::Animator& animator) override {
    Journal().push_back("dash.enter");
    animator.Play(to);
  }
  void OnStateExit(engine::Animator&) override { Journal().push_back("dash.exit"); }
};
void RedirectHook::Describe(engine::ClassBuilder<RedirectHook>& c) { c.Field("to", &RedirectHook::to); }
TEST_REGISTER_CLASS(RedirectHook);

class EventProbe : public engine::Component {
  ENGINE_CLASS(EventProbe, engine::Component)

 public:
  void Paso(int n) { Journal().push_back("Paso " + std::to_string(n)); }
  void Golpe() { Journal().push_back("Golpe"); }
  engine::Sequence Espera() {
    Journal().push_back("Espera");
    co_return;
  }
};
void EventProbe::Describe(engine::ClassBuilder<EventProbe>& c) {
  c.Method<&EventProbe::Paso>("Paso").Method<&EventProbe::Golpe>("Golpe").Sequence("Espera", &EventProbe::Espera);
}
TEST_REGISTER_CLASS(EventProbe);

namespace {

using engine::Intern;

constexpr float kDt = 0.05f;

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    BufferHook::pressed = false;
    ASSERT_TRUE(world.Load("anim_hero.json"));
    hero = &world.Object("Hero");
    animator = hero->GetComponent<engine::Animator>();
    sprite = hero->GetComponent<engine::SpriteRenderer>();
  }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  std::string State() const { return engine::NameText(animator->CurrentStateName()); }
  int Frame() const { return sprite->frame; }
  // The journal since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    lines.swap(Journal());
    return lines;
  }

  testing_support::TestWorld world;
  engine::GameObject* hero = nullptr;
  engine::Animator* animator = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(Animation, TriggersFromHooksDriveTheComboChainInOrder) {
  RunOneFrame();
  // Hooks are made state by state in name order, then the default state is entered.
  EXPECT_EQ(Take(), (Lines{"a1.created", "a2.created", "hurt.created", "idle.created", "idle.enter"}));
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator->CurrentStateHasTag("Idle"));
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_EQ(Frame(), 0);

  RunOneFrame();
  EXPECT_EQ(Take(), (Lines{"idle.update"}));

  BufferHook::pressed = true;  // the idle hook fires "AttackOne" on its next update
  RunOneFrame();
  EXPECT_EQ(Take(), (Lines{"idle.update", "idle.exit", "a1.enter"}));
  EXPECT_EQ(State(), "Attack1");
  EXPECT_TRUE(animator->CurrentStateHasTag("AttackOne"));
  EXPECT_FALSE(animator->IsTriggerSet(Intern("AttackOne")));  // consumed
  EXPECT_EQ(Frame(), 2);

  BufferHook::pressed = true;
  RunOneFrame();
  EXPECT_EQ(Take(), (Lines{"Paso 3", "a1.update", "a1.exit", "a2.enter"}));
  EXPECT_EQ(State(), "Attack2");
  EXPECT_EQ(Frame(), 3);

  RunFrames(2);  // attack2 lasts 0.1 s; exit time 1 takes it back to idle
  EXPECT_EQ(Take(), (Lines{"a2.update", "a2.update", "a2.exit", "idle.enter"}));
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Frame(), 0);
}

TEST_F(Animation, ClipEventsCallMethodsAndSequencesByName) {
  RunOneFrame();
  animator->Play("Attack1");
  Take();
  RunOneFrame();  // [0, 0.05): the event at 0 s
  EXPECT_EQ(Take(), (Lines{"Paso 3", "a1.update"}));
  RunOneFrame();  // [0.05, 0.1): the event at half of 0.2 s has not come yet
  EXPECT_EQ(Take(), (Lines{"a1.update"}));
  RunFrames(2);  // 0.1 and 0.15; then the 0.2 s clip is over and exit time 1 leaves it
  EXPECT_EQ(Take(), (Lines{"Golpe", "a1.update", "Espera", "a1.update", "a1.exit", "idle.enter"}));
  RunOneFrame();  // no event fires twice
  EXPECT_EQ(Take(), (Lines{"idle.update"}));
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Animation, PlaySwitchesAtOnceAndReplayingTheCurrentStateChangesNothing) {
  RunOneFrame();
  Take();
  animator->SetFloat("Speed", 1);  // keeps it running
  animator->Play("Run");
  EXPECT_EQ(State(), "Run");  // before any update
  EXPECT_EQ(Take(), (Lines{"idle.exit"}));
  EXPECT_EQ(Frame(), 1);  // "step", shown at once

  RunOneFrame();  // state speed 2 × 8 frames per second: 0.1 s in, still the first frame
  EXPECT_EQ(Frame(), 1);
  RunOneFrame();
  EXPECT_EQ(Frame(), 2);  // "swing"
  float t = animator->CurrentStateNormalizedTime();
  animator->Play("Run");
  EXPECT_EQ(animator->CurrentStateNormalizedTime(), t);
  animator->Play(Intern("Run"), 0);  // an explicit time restarts it
  EXPECT_EQ(animator->CurrentStateNormalizedTime(), 0);

  // A hook that plays another state from its enter hook: that switch follows this one.
  Take();
  animator->SetFloat("Speed", 1);
  animator->Play("Dash");
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(Take(), (Lines{"dash.enter", "dash.exit"}));

  animator->Play("Nadar");
  animator->Play("Nadar");
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
  EXPECT_NE(engine::Log::Lines().back().text.find("has no state \"Nadar\""), std::string::npos);
}

TEST_F(Animation, ParametersOfEachKindAndTheConditionsOnThem) {
  RunOneFrame();
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_EQ(animator->GetInteger("Variant"), 2);

  animator->SetFloat("Speed", 0.5f);
  RunOneFrame();
  EXPECT_EQ(State(), "Idle");  // both conditions must hold
  animator->SetBool("Idle", false);
  RunOneFrame();
  EXPECT_EQ(State(), "Run");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  animator->SetFloat("Speed", 0);
  RunOneFrame();
  EXPECT_EQ(State(), "Idle");

  // A trigger no transition of the current state tests stays set until one does.
  animator->SetTrigger("AttackTwo");
  RunSeconds(0.15);
  EXPECT_TRUE(animator->IsTriggerSet(Intern("AttackTwo")));
  animator->Play("Attack1");
  RunOneFrame();
  EXPECT_EQ(State(), "Attack2");
  EXPECT_FALSE(animator->IsTriggerSet(Intern("AttackTwo")));

  // From any state, but not into itself again and again.
  Take();
  animator->SetInteger("Variant", 7);
  RunSeconds(0.15);
  EXPECT_EQ(State(), "Hurt");
  EXPECT_EQ(Take(), (Lines{"a2.update", "a2.exit", "hurt.enter", "hurt.update", "hurt.update"}));

  // Wrong names and kinds: one error each, no change.
  animator->SetBool("Speed", true);
  animator->SetBool("Speed", true);
  animator->SetTrigger("Saltar");
  EXPECT_EQ(engine::Log::ErrorCount(), 2u);
}

TEST_F(Animation, ADisabledAnimatorStandsStill) {
  RunOneFrame();
  animator->SetFloat("Speed", 1);
  animator->Play("Run");
  RunOneFrame();
  float t = animator->CurrentStateNormalizedTime();
  int frame = Frame();
  animator->SetEnabled(false);
  animator->SetFloat("Speed", 0);  // parameters may still be set
  RunSeconds(0.5);
  EXPECT_EQ(animator->CurrentStateNormalizedTime(), t);
  EXPECT_EQ(Frame(), frame);
  EXPECT_EQ(State(), "Run");
  animator->SetEnabled(true);
  RunOneFrame();
  EXPECT_EQ(State(), "Idle");
}

TEST(AnimatorControllerData, ProblemsNameTheFileAndPointer) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"states": {"A": {}}})", ": missing \"defaultState\""},
      {R"({"states": {"A": {}}, "defaultState": "B"})", "/defaultState: no state \"B\""},
      {R"({"parameters": {"p": {"type": "string"}}})", "/parameters/p/type:"},
      {R"({"states": {"A": {"clip": "walk"}}, "defaultState": "A"})", "/states/A/clip: no clip \"walk\""},
      {R"({"clips": {"c": {"sprite": "anim_hero.txt", "frames": [0, 9]}}})", "/clips/c/frames/1: no frame 9"},
      {R"({"clips": {"c": {"frames": [0]}}})", "/clips/c: missing \"sprite\""},
      {R"({"clips": {"c": {"sprite": "anim_hero.txt", "frames": [0], "events": [{"time": 0, "method": "Bailar"}]}}})",
       "/clips/c/events/0/method: no component class has a method or sequence \"Bailar\""},
      {R"({"states": {"A": {"hooks": [{"type": "EventProbe"}]}}, "defaultState": "A"})",
       "/states/A/hooks/0/type: \"EventProbe\" is not a state hook class"},
      {R"({"states": {"A": {"hooks": [{"type": "JournalHook", "lable": "x"}]}}, "defaultState": "A"})",
       "/states/A/hooks/0/lable: unknown field"},
      {R"({"states": {"A": {}}, "defaultState": "A", "transitions": [{"from": "A", "to": "A"}]})",
       "/transitions/0: a transition needs conditions or an exit time"},
      {R"({"parameters": {"n": {"type": "int"}}, "states": {"A": {}}, "defaultState": "A",
          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "n", "is": true}]}]})",
       "/transitions/0/conditions/0: a number condition"},
      {R"({"states": {"A": {}}, "defaultState": "A",
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
       "/transitions/0/conditions/0/parameter: no parameter \"x\""},
  };
  testing_support::TestWorld world;  // content root: the fixtures
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    engine::LoadContext ctx("anim/broken.json", &errors);
    EXPECT_EQ(engine::AnimatorController::Parse(nlohmann::json::parse(c.json), ctx), nullptr) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_EQ(errors[0].rfind("anim/broken.json", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace anim_test
