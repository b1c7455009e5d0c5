/*
 * Feeds keyboard and controller events to InputDevices and checks what the game then reads from
 * Input. Events gather in InputDevices until Frame clears the last frame's flags and applies them,
 * so a test sends events, calls Frame and only then reads. Both classes are static and carry state
 * from test to test; the fixture therefore releases and resets them around each test, and the
 * bindings test, which has no fixture, cleans up by itself. Controller events use pad id 7, which
 * must be added before they count.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Names.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"

namespace {

using engine::Input;
using engine::InputDevices;
using engine::Key;

// One frame as the runtime runs it: the went-down flags are cleared, then devices feed Input.
void Frame() {
  // Clearing comes first: after Apply it would wipe the presses just delivered.
  Input::BeginFrame();
  InputDevices::Apply();
}

struct Devices : ::testing::Test {
  void SetUp() override {
    Input::Reset();
    InputDevices::ReleaseAll();
    std::vector<std::string> errors;
    // The message is built only on failure, so errors[0] relies on a failed load having reported
    // at least one problem.
    ASSERT_TRUE(InputDevices::LoadBindings(PLATFORMER_CONTENT_DIR "/input.json", errors)) << errors[0];
    // Passes the releases from ReleaseAll on to Input, so that the first Frame of a test carries
    // only that test's events.
    Frame();
  }
  void TearDown() override {
    InputDevices::ReleaseAll();
    // Tests that added no controller come through here too, so removing an unknown pad has to be
    // harmless.
    InputDevices::PadRemoved(7);
    Frame();
    Input::Reset();
  }
};

TEST_F(Devices, ButtonsGoDownForOneFrameAndStayHeld) {
  InputDevices::KeyChanged(SDL_SCANCODE_W, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  InputDevices::KeyChanged(SDL_SCANCODE_W, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));

  // A tap between two frames is still a press in the next one.
  InputDevices::KeyChanged(SDL_SCANCODE_J, true);
  // The key is up again before Frame runs, so its held state alone would lose the tap. The press
  // is remembered apart from it, which is why GetButtonDown is true while GetButton is already
  // false.
  InputDevices::KeyChanged(SDL_SCANCODE_J, false);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST_F(Devices, SpaceIsBothTheJumpButtonAndAKeyOfItsOwn) {
  InputDevices::KeyChanged(SDL_SCANCODE_SPACE, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // Holding one key of a button while another goes down is no second press.
  InputDevices::KeyChanged(SDL_SCANCODE_UP, true);
  // Space is still down from the frame before, so Jump was already held when the up arrow joined
  // it. A button goes down only when the first of its keys does.
  Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  // Keypad Enter reaches the game as Key::Return, so code that asks for Return hears it too.
  InputDevices::KeyChanged(SDL_SCANCODE_KP_ENTER, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
}

TEST_F(Devices, TheHorizontalAxisIsRawFromKeysStickAndPad) {
  struct Case {
    const char* what;
    std::function<void()> press, release;
    // The raw axis is -1, 0 or 1 and nothing between: a stick at 0.2 reads as 0 and one at -0.6 as
    // -1, so the threshold lies somewhere between those two sizes.
    float expected;
  } cases[] = {
      {"A", [] { InputDevices::KeyChanged(SDL_SCANCODE_A, true); },
       [] { InputDevices::KeyChanged(SDL_SCANCODE_A, false); }, -1},
      {"right arrow", [] { InputDevices::KeyChanged(SDL_SCANCODE_RIGHT, true); },
       [] { InputDevices::KeyChanged(SDL_SCANCODE_RIGHT, false); }, 1},
      {"both ways",
       [] {
         // Opposite keys held together cancel out: -1 and 1 give 0, whichever went down last.
         InputDevices::KeyChanged(SDL_SCANCODE_A, true);
         InputDevices::KeyChanged(SDL_SCANCODE_D, true);
       },
       [] {
         InputDevices::KeyChanged(SDL_SCANCODE_A, false);
         InputDevices::KeyChanged(SDL_SCANCODE_D, false);
       },
       0},
      {"stick a little right", [] { InputDevices::PadAxisChanged(7, SDL_CONTROLLER_AXIS_LEFTX, 0.2f); },
       [] { InputDevices::PadAxisChanged(7, SDL_CONTROLLER_AXIS_LEFTX, 0); }, 0},
      {"stick far left", [] { InputDevices::PadAxisChanged(7, SDL_CONTROLLER_AXIS_LEFTX, -0.6f); },
       [] { InputDevices::PadAxisChanged(7, SDL_CONTROLLER_AXIS_LEFTX, 0); }, -1},
      {"d-pad right", [] { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
       [] { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); }, 1},
  };
  // Without this the stick and d-pad cases would read 0, since events of an unconnected pad are
  // dropped.
  InputDevices::PadAdded(7);
  for (const Case& c : cases) {
    c.press();
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.expected) << c.what;
    c.release();
    Frame();
    // Checks that the release brings the axis back to 0, so no case leaks into the next.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0) << c.what;
  }
}

TEST_F(Devices, MenusReadUpAndDownSubmitCancelAndPauseFromKeysAndTheController) {
  struct Case {
    const char* what;
    // One function both presses and releases. For the stick, SDL counts up as negative, so -0.8
    // has to come out as a "Vertical" of 1.
    std::function<void(bool)> set;
    const char* name;
    float expected;  // the "Vertical" value, or 1 for a button
  } cases[] = {
      {"up arrow", [](bool on) { InputDevices::KeyChanged(SDL_SCANCODE_UP, on); }, "Vertical", 1},
      {"S", [](bool on) { InputDevices::KeyChanged(SDL_SCANCODE_S, on); }, "Vertical", -1},
      {"stick pushed up", [](bool on) { InputDevices::PadAxisChanged(7, SDL_CONTROLLER_AXIS_LEFTY, on ? -0.8f : 0); },
       "Vertical", 1},
      {"d-pad down", [](bool on) { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_DPAD_DOWN, on); },
       "Vertical", -1},
      {"Return", [](bool on) { InputDevices::KeyChanged(SDL_SCANCODE_RETURN, on); }, "Submit", 1},
      {"A", [](bool on) { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_A, on); }, "Submit", 1},
      {"Escape", [](bool on) { InputDevices::KeyChanged(SDL_SCANCODE_ESCAPE, on); }, "Cancel", 1},
      {"B", [](bool on) { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_B, on); }, "Cancel", 1},
      {"Start", [](bool on) { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_START, on); }, "Pause", 1},
      {"Escape pauses too", [](bool on) { InputDevices::KeyChanged(SDL_SCANCODE_ESCAPE, on); }, "Pause", 1},
      {"Y", [](bool on) { InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_Y, on); }, "Interact", 1},
  };
  InputDevices::PadAdded(7);
  for (const Case& c : cases) {
    c.set(true);
    Frame();
    // The name decides how a case is read: "Vertical" as an axis value, the others as a button
    // press turned into 1 or 0 so that both compare with expected.
    const bool axis = std::string(c.name) == "Vertical";
    EXPECT_EQ(axis ? Input::GetAxisRaw(c.name) : (Input::GetButtonDown(c.name) ? 1.0f : 0.0f), c.expected) << c.what;
    // The release needs its own frame: GetButtonDown reports only a fresh press, and Escape comes
    // up in two cases.
    c.set(false);
    Frame();
  }
}

TEST_F(Devices, HeldInputReadsAsNothingToTheGameForOneFrame) {
  InputDevices::KeyChanged(SDL_SCANCODE_D, true);
  InputDevices::KeyChanged(SDL_SCANCODE_SPACE, true);
  Frame();
  // Called after the devices were applied, this hides input that has already arrived from the
  // ordinary getters. Unheld still shows it, for the code that took the input over.
  Input::HoldForFrame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::Unheld::GetButtonDown(engine::Intern("Jump")));
  EXPECT_EQ(Input::Unheld::GetAxisRaw(engine::Intern("Horizontal")), 1);
  // The next BeginFrame ends the hold and clears the press flags as well, so the held key shows
  // again but its press does not.
  Frame();
  EXPECT_FALSE(Input::IsHeld());
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1) << "still held down: the game sees it again";
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "the press went to whoever held the input";
}

TEST_F(Devices, ARemovedControllerLetsGoOfEverything) {
  InputDevices::PadAdded(7);
  EXPECT_EQ(InputDevices::PadCount(), 1);
  InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // The pad goes away with A still down and no release event will follow, so the removal itself
  // has to release the button; otherwise Jump would stay held.
  InputDevices::PadRemoved(7);
  Frame();
  EXPECT_EQ(InputDevices::PadCount(), 0);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  // Events of a controller that is not connected change nothing.
  InputDevices::PadButtonChanged(7, SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST(InputBindings, ProblemsNameTheirPlaceAndKeepTheOldBindings) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({ "buttons": { "Jump": { "keys": ["Spacebar"] } } })",
       "input.json: /buttons/Jump/keys/0: expected a key name"},
      {R"({ "buttons": { "Jump": { "pad": ["triangle"] } } })",
       "input.json: /buttons/Jump/pad/0: expected a controller button"},
      {R"({ "axes": { "Horizontal": { "padAxis": "wheel" } } })",
       "input.json: /axes/Horizontal/padAxis: expected a controller axis"},
      {R"({ "axes": { "Horizontal": { "negativ": ["A"] } } })", "input.json: /axes/Horizontal/negativ: unknown key"},
      {R"({ "buttons": [] })", "input.json: /buttons: expected an object"},
  };
  Input::Reset();
  std::vector<std::string> errors;
  // Sets a known good binding first, so the end of the test can tell whether a rejected document
  // changed it.
  ASSERT_TRUE(InputDevices::ParseBindings(nlohmann::json::parse(R"({ "buttons": { "Jump": { "keys": ["W"] } } })"),
                                          "input.json", errors));
  for (const Case& c : cases) {
    // Errors add up in the vector, so it is emptied to make errors[0] belong to this case.
    errors.clear();
    EXPECT_FALSE(InputDevices::ParseBindings(nlohmann::json::parse(c.json), "input.json", errors)) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
  // After five rejected documents W still has to mean Jump, although two of them tried to redefine
  // that very button.
  InputDevices::KeyChanged(SDL_SCANCODE_W, true);
  Input::BeginFrame();
  InputDevices::Apply();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  InputDevices::ReleaseAll();
  // The bindings parsed here would otherwise stay in force for later tests.
  InputDevices::UseDefaultBindings();
  Input::Reset();
}

}  // namespace
