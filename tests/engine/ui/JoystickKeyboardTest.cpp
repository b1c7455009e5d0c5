#include <gtest/gtest.h>

#include "engine/core/Names.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace ui_test {
namespace {

// A stick with followKeyboard reads the "Horizontal" axis while nothing else drives it, and
// shows it on its handle; a stick without the option is touch only.
struct JoystickKeyboard : ::testing::Test {
  testing_support::TestWorld world;
  engine::Joystick* stick = nullptr;
  engine::UIRect* handle = nullptr;
  void SetUp() override {
    engine::Input::Reset();
    ASSERT_TRUE(world.Load("ui_joystick_keyboard.json"));
    world.RunOneFrame();
    stick = world.Object("UI/Stick").GetComponent<engine::Joystick>();
    handle = world.Object("UI/Stick/Handle").GetComponent<engine::UIRect>();
  }
  void TearDown() override { engine::Input::Reset(); }
  void Keys(float horizontal) {
    engine::Input::SetAxis(engine::Intern("Horizontal"), horizontal);
    world.RunOneFrame();
  }
};

TEST_F(JoystickKeyboard, FollowsTheHorizontalAxisOnValueAndHandle) {
  const struct { float axis, expected, handleX; } cases[] = {{1, 1, 60}, {-1, -1, -60}, {0, 0, 0}, {1, 1, 60}};
  for (const auto& c : cases) {
    Keys(c.axis);
    EXPECT_EQ(stick->Horizontal(), c.expected) << c.axis;
    EXPECT_FLOAT_EQ(handle->position.x, c.handleX) << c.axis;
  }
  auto* touchOnly = world.Object("UI/TouchOnly").GetComponent<engine::Joystick>();
  EXPECT_EQ(touchOnly->Horizontal(), 0);
  EXPECT_FLOAT_EQ(world.Object("UI/TouchOnly/Handle").GetComponent<engine::UIRect>()->position.x, 0);
}

TEST_F(JoystickKeyboard, APointerOrAScriptTakesPrecedence) {
  engine::UISystem& ui = engine::UISystem::Of(world.Scene());
  Keys(1);
  // The stick's centre is canvas (150, 150): screen (150, 570). Held to the left against the key.
  ui.PointerDown(0, {150 - 40, 570});
  world.RunOneFrame();
  EXPECT_EQ(stick->Horizontal(), -1);
  EXPECT_FLOAT_EQ(handle->position.x, -40);
  ui.PointerUp(0, {150 - 40, 570});
  world.RunOneFrame();
  EXPECT_EQ(stick->Horizontal(), 1) << "released: the key still held drives it again";
  EXPECT_FLOAT_EQ(handle->position.x, 60);

  engine::Input::SetScriptedJoystick(-0.5f);
  world.RunOneFrame();
  EXPECT_EQ(stick->Horizontal(), -1);
  EXPECT_FLOAT_EQ(handle->position.x, 0) << "the handle no longer shows the keys";
}

}  // namespace
}  // namespace ui_test
