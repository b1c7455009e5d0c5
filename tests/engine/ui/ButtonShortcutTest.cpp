#include <gtest/gtest.h>

#include <algorithm>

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

  world.RunSeconds(1.0 / 3);  // held for a third of a second: one click
  EXPECT_EQ(target->lastInt, 3);
  target->lastInt = 0;
  world.RunSeconds(1.0 / 3);
  EXPECT_EQ(target->lastInt, 0);

  world.Object("Attack").GetComponent<engine::UIButton>()->interactable = false;
  world.RunSeconds(0.5);  // the second press, while the button is not interactable
  EXPECT_EQ(target->lastInt, 0);
  EXPECT_EQ(target->lastText, "") << "a button without a shortcut ignores the keys";
}

// A held shortcut holds the button: the components of a hold button (the interact button) hear
// the press when the key goes down and the release when it comes up.
TEST(ButtonShortcut, HoldingTheShortcutHoldsTheButtonUntilItIsLetGo) {
  testing_support::TestWorld world;
  ASSERT_TRUE(world.Load("ui_button_shortcut.json"));
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(script->Parse("0.1 button down Fire2\n0.5 button up Fire2\n0.8 button down Fire2\n0.8 button up Fire2\n",
                            "s.txt", errors));
  world.runtime.SetInputScript(std::move(script));
  auto* button = world.Object("Interact").GetComponent<engine::UIButton>();
  auto& journal = testing_support::Journal();
  journal.clear();
  auto seen = [&](const char* entry) { return std::count(journal.begin(), journal.end(), entry); };

  world.RunSeconds(0.2);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(seen("Interact.PointerDown"), 1);
  EXPECT_EQ(seen("Interact.PointerUp"), 0);
  world.RunFrames(20);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(seen("Interact.PointerUp"), 1);
  world.RunFrames(20);  // a tap within one frame: pressed and let go at once
  EXPECT_EQ(seen("Interact.PointerDown"), 2);
  EXPECT_EQ(seen("Interact.PointerUp"), 2);
  EXPECT_FALSE(button->IsPressed());
}
