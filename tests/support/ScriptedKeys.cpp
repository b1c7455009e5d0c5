/*
 * Queues named input changes and hands them to Input, in the order they were asked for, when the
 * runtime polls.
 */
#include "ScriptedKeys.h"

#include "engine/core/Names.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

ScriptedKeys::ScriptedKeys(engine::Runtime& runtime) : runtime_(runtime) {
  // The poller captures this, so the object must outlive any frame the runtime runs with it.
  runtime_.SetInputPoller([this] {
    for (const auto& [name, value] : pending_) {
      if (name == "Horizontal" || name == "Vertical") engine::Input::SetAxis(engine::Intern(name), value);
      else engine::Input::SetButton(engine::Intern(name), value != 0);
    }
    // Emptied so that each change is applied once.
    pending_.clear();
  });
}

void ScriptedKeys::Tap(const std::string& name, float value) {
  Hold(name, value);
  RunOneFrame();
  Let(name);
  RunOneFrame();
}

void ScriptedKeys::RunSeconds(double seconds) { RunFrames(WholeFrames(seconds, TestWorld::kFrame)); }

void ScriptedKeys::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime_.Frame(TestWorld::kFrame);
}

}  // namespace testing_support
