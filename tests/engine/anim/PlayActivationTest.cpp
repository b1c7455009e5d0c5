#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/ClassBuilder.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestClasses.h"
#include "tests/support/TestWorld.h"

namespace anim_test {

// Adds its weight to a tally on each enter of its state.
class TallyHook : public engine::StateHook {
  ENGINE_CLASS(TallyHook, engine::StateHook)

 public:
  static inline int tally = 0;
  int weight = 0;
  void OnStateEnter(engine::Animator&) override { tally += weight; }
};
void TallyHook::Describe(engine::ClassBuilder<TallyHook>& c) { c.Field("weight", &TallyHook::weight); }
TEST_REGISTER_CLASS(TallyHook);

namespace {

// An animator first activated in play binds its parameters, makes its state hooks, enters its
// default state and goes through its transitions without asking the heap for anything.
TEST(AnimatorInPlay, AFirstActivationAndItsTransitionsAskTheHeapForNothing) {
  testing_support::TestWorld world;
  // A first run of the level, with the sentry on, grows the process's table of object handles
  // for as many objects as the run below makes (the state hooks): what is counted is the
  // animator's own doing.
  ASSERT_TRUE(world.Load("anim_first_activation.json"));
  world.Object("Sentry").SetActive(true);
  world.RunFrames(3);
  ASSERT_TRUE(world.Load("anim_first_activation.json"));
  world.RunFrames(3);
  engine::GameObject& sentry = world.Object("Sentry");
  auto* animator = sentry.GetComponent<engine::Animator>();
  const engine::NameId alert = engine::Intern("Alert"), speed = engine::Intern("Speed"),
                       strike = engine::Intern("Strike");
  TallyHook::tally = 0;

  const uint64_t before = testing_support::AllocationCount();
  sentry.SetActive(true);
  animator->SetBool(alert, true);
  animator->SetFloat(speed, 1);
  world.RunFrames(3);
  animator->SetTrigger(strike);
  world.RunSeconds(1);
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  }

  // Idle, Walk, Strike and back to Walk, each entered once, by this animator alone.
  EXPECT_EQ(TallyHook::tally, 1 + 10 + 100 + 10);
  EXPECT_EQ(engine::NameText(animator->CurrentStateName()), "Walk");
}

}  // namespace
}  // namespace anim_test
