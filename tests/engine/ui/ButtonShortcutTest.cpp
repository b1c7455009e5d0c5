#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/ui/UIButton.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

// A keyboard or controller button can click an on-screen button: desktop players attack with
// a key while the touch buttons stay on screen.
TEST(ButtonShortcut, TheShortcutClicksOncePerPressAndOnlyWhileInteractable) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("ui_button_shortcut.json"));
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(script->Parse("0 button down Fire1\n0.5 button up Fire1\n1 button down Fire1\n", "s.txt", errors));
  world.runtime.SetInputScript(std::move(script));
  auto* target = world.Object("Target").GetComponent<testing_support::Probe>();

  world.Run(20);  // held for a third of a second: one click
  EXPECT_EQ(target->lastInt, 3);
  target->lastInt = 0;
  world.Run(20);
  EXPECT_EQ(target->lastInt, 0);

  world.Object("Attack").GetComponent<engine::UIButton>()->interactable = false;
  world.Run(30);  // the second press, while the button is not interactable
  EXPECT_EQ(target->lastInt, 0);
  EXPECT_EQ(target->lastText, "") << "a button without a shortcut ignores the keys";
}
