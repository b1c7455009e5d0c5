#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/EventHook.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/Probe.h"

using engine::EventHook;
using testing_support::Probe;

namespace {

EventHook::Action Call(Probe& target, const char* method, int argument) {
  EventHook::Action action;
  action.component = &target;
  action.method = engine::Intern(method);
  action.hasArgument = true;
  action.argument = engine::Value(argument);
  return action;
}

}  // namespace

// A button pressed again and again runs its hook without allocating; copies of a hook (a
// template's instances) share its list until one of them changes, and then only that one does.
TEST(EventHook, InvokingAllocatesNothingAndCopiesChangeAlone) {
  engine::Scene scene;
  Probe* first = scene.CreateObject("First")->AddComponent<Probe>();
  Probe* second = scene.CreateObject("Second")->AddComponent<Probe>();
  EventHook hook;
  hook.Add(Call(*first, "TakeInt", 3));

  const uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 100; ++i) hook.Invoke();
  EXPECT_EQ(testing_support::AllocationCount(), before);
  EXPECT_EQ(first->lastInt, 3);

  EventHook copy = hook;
  copy.Add(Call(*second, "TakeInt", 7));
  copy.At(0).argument = engine::Value(5);
  hook.Invoke();
  EXPECT_EQ(first->lastInt, 3) << "the original keeps its own action";
  EXPECT_EQ(second->lastInt, 0) << "and does not get the copy's";
  copy.Invoke();
  EXPECT_EQ(first->lastInt, 5);
  EXPECT_EQ(second->lastInt, 7);
  EXPECT_EQ(hook.Actions().size(), 1u);
  EXPECT_TRUE(EventHook{}.Empty());
  EventHook{}.Invoke();  // an empty hook does nothing
}
