/*
 * Drives the UI with scripted keys and pointer presses, and checks which element has the focus,
 * which buttons click, how much input reaches the game and when the focus frame is drawn. The
 * fixture loads the same scene afresh for each test and runs one frame before the test begins. A
 * typical step holds a key, runs a frame, lets go and runs another, because the UI reacts while a
 * frame runs. Input state and the journal are global, so the fixture resets them in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "tests/support/Probe.h"
#include "tests/support/ScriptedKeys.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using testing_support::Journal;

// Holds the world, the scripted keys and short helpers that turn focus, clicks and drawing into
// values that are easy to compare.
class FocusNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Journal().clear();
    ASSERT_TRUE(world.Load("ui_focus.json"));
    // Lets the UI pick its first focus, so tests can rely on Medio being focused from the start.
    world.RunOneFrame();
  }
  void TearDown() override { Input::Reset(); }

  void Hold(const char* name, float value = 1) { keys.Hold(name, value); }
  void Let(const char* name) { keys.Let(name); }
  // Unlike Hold and Let, a Tap runs the frames it needs itself: the tests read its effect straight
  // afterwards.
  void Tap(const char* name) { keys.Tap(name); }
  void RunOneFrame() { keys.RunOneFrame(); }
  void RunSeconds(double seconds) { keys.RunSeconds(seconds); }
  void RunFrames(int frames) { keys.RunFrames(frames); }

  // The result is dereferenced unchecked, so the path must name an object that carries a
  // UIFocusScope.
  engine::UIFocusScope& Scope(const char* path) { return *world.Object(path).GetComponent<engine::UIFocusScope>(); }
  std::string Focused(const char* scope = "UI/Menu") {
    engine::GameObject* f = Scope(scope).Focused();
    return f ? f->Name() : "(none)";
  }
  // The clicks the buttons' probes heard, in order.
  std::vector<std::string> Pokes() {
    // Filters the whole journal since SetUp, so clicks from earlier in a test stay in the result.
    std::vector<std::string> out;
    for (const std::string& line : Journal())
      if (line.ends_with(".Poke")) out.push_back(line);
    return out;
  }
  // Names the scope now in charge, the one that receives the keys.
  std::string UISystemTop() {
    engine::UIFocusScope* top = engine::UISystem::Of(world.Scene()).navigator.Top();
    return top ? top->Name() : "(none)";
  }
  testing_support::Probe& Listener() { return *world.Object("Listener").GetComponent<testing_support::Probe>(); }
  engine::DrawList Composed() {
    engine::DrawList out;
    engine::ComposeFrame(world.Scene(), out);
    return out;
  }
  // The rectangles of the focus frame (plain rectangles of this colour), none when hidden.
  size_t FrameRects(engine::Color color) {
    engine::DrawList out = Composed();
    size_t n = 0;
    // Skips commands that have a source and compares colours exactly. A visible frame counts as 4,
    // one rectangle for each edge.
    for (const auto& c : out)
      if (c.kind == engine::DrawCommand::Kind::Rect && !c.source && c.color == color) ++n;
    return n;
  }

  testing_support::TestWorld world;
  // Declared after world because its initializer uses world.runtime, and members are built in the
  // order of declaration.
  testing_support::ScriptedKeys keys{world.runtime};
  const engine::Color menuColor{1.0f, 0.804f, 0.459f, 1};
};

TEST_F(FocusNavigation, ArrowsMoveAlongColumnsAndRowsSkippingWhatCannotBePressed) {
  EXPECT_EQ(Focused(), "Medio");
  struct Step {
    const char* axis;
    float value;
    const char* expected;
  };
  // The steps form one walk from Medio, each starting where the one before ended. The repeated
  // Arriba and Derecha are moves with nowhere to go, which must leave the focus alone.
  const Step steps[] = {
      {"Vertical", 1, "Arriba"},    {"Vertical", 1, "Arriba"},  // the switched-off button is passed over
      {"Vertical", -1, "Medio"},    {"Vertical", -1, "Abajo"},       {"Vertical", -1, "Volumen"},
      {"Vertical", 1, "Abajo"},     {"Horizontal", -1, "Izquierda"}, {"Horizontal", 1, "Derecha"},
      {"Horizontal", 1, "Derecha"},  // nothing further: the focus stays
  };
  for (const Step& s : steps) {
    Hold(s.axis, s.value);
    RunOneFrame();
    // Letting go for a frame makes the next step a new press; otherwise two steps in the same
    // direction would count as one held key, which moves once and then waits.
    Let(s.axis);
    RunOneFrame();
    EXPECT_EQ(Focused(), s.expected) << s.axis << " " << s.value;
  }
}

TEST_F(FocusNavigation, AHeldDirectionMovesOnceThenRepeats) {
  Hold("Vertical", -1);
  RunOneFrame();
  EXPECT_EQ(Focused(), "Abajo");
  // The first move came at once, and a third of a second later no second one has followed. Ten
  // more frames bring it, so the delay before repeating ends within that window.
  RunSeconds(1.0 / 3);  // not yet repeating
  EXPECT_EQ(Focused(), "Abajo");
  RunFrames(10);
  EXPECT_EQ(Focused(), "Volumen");
}

TEST_F(FocusNavigation, SubmitShowsThePressedLookAndClicksOnRelease) {
  auto& button = *world.Object("UI/Menu/Medio").GetComponent<engine::UIButton>();
  Hold("Submit");
  RunOneFrame();
  EXPECT_EQ(button.Tint(), button.pressedColor);
  // The key is still down: the pressed look appears at once, but the click waits for the release.
  EXPECT_TRUE(Pokes().empty());
  Let("Submit");
  RunOneFrame();
  EXPECT_EQ(button.Tint(), engine::Color::White());
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"Medio.Poke"}));

  // Moving away with the key down lets go without a click.
  Hold("Submit");
  RunOneFrame();
  // The focus leaves Medio while Submit is still down, which cancels the press.
  Hold("Vertical", 1);
  RunOneFrame();
  Let("Submit");
  Let("Vertical");
  RunOneFrame();
  EXPECT_EQ(Focused(), "Arriba");
  // Still the one click from the first half: the release after moving away added none, neither for
  // Medio nor for Arriba.
  EXPECT_EQ(Pokes().size(), 1u);
  EXPECT_EQ(button.Tint(), engine::Color::White());
}

TEST_F(FocusNavigation, LeftAndRightMoveAFocusedSlider) {
  // Two moves down lead from Medio through Abajo to the slider.
  for (int i = 0; i < 2; ++i) {
    Hold("Vertical", -1);
    RunOneFrame();
    Let("Vertical");
    RunOneFrame();
  }
  ASSERT_EQ(Focused(), "Volumen");
  Hold("Horizontal", 1);
  RunOneFrame();
  Let("Horizontal");
  RunOneFrame();
  // A single press gives 0.55 both on the slider and in the listener, so the change is also
  // announced. The focus stays put, because left and right belong to the slider while it is
  // focused.
  EXPECT_FLOAT_EQ(world.Object("UI/Menu/Volumen").GetComponent<engine::UISlider>()->Value(), 0.55f);
  EXPECT_FLOAT_EQ(Listener().lastFloat, 0.55f);
  EXPECT_EQ(Focused(), "Volumen");
}

TEST_F(FocusNavigation, APanelOpenedOverTheMenuTakesChargeAndHandsBackTheFocus) {
  Tap("Vertical");  // the menu's focus is on Arriba now
  ASSERT_EQ(Focused(), "Arriba");
  world.Object("UI/Menu/Panel").SetActive(true);
  // The new scope takes charge when a frame runs, not at the SetActive call.
  RunOneFrame();
  EXPECT_EQ(UISystemTop(), "Panel");
  EXPECT_EQ(Focused("UI/Menu/Panel"), "Si");
  Hold("Horizontal", 1);
  RunOneFrame();
  Let("Horizontal");
  RunOneFrame();
  EXPECT_EQ(Focused("UI/Menu/Panel"), "No");
  EXPECT_EQ(Focused(), "Arriba") << "the panel's buttons are its own";
  // Cancel goes to the scope in charge, so the same key gives "panel cancel" now and "menu cancel"
  // once the panel is closed.
  Tap("Cancel");
  EXPECT_EQ(Listener().lastText, "panel cancel");

  world.Object("UI/Menu/Panel").SetActive(false);
  RunOneFrame();
  EXPECT_EQ(UISystemTop(), "Menu");
  Tap("Cancel");
  EXPECT_EQ(Listener().lastText, "menu cancel");
  EXPECT_EQ(Focused(), "Arriba");
}

TEST_F(FocusNavigation, AMenuInChargeHoldsTheGamesInputAndAPromptDoesNot) {
  Hold("Jump");
  Hold("Horizontal", 1);
  RunOneFrame();
  // The game's view of the input stays empty while the menu is in charge, although the keys are
  // down; the Unheld view still reports them.
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_TRUE(Input::Unheld::GetButton(engine::Intern("Jump")));
  // Both keys are released so that the hold further down starts as a fresh press.
  Let("Jump");
  Let("Horizontal");
  RunOneFrame();

  world.Object("UI/Menu").SetActive(false);
  world.Object("Aviso").SetActive(true);
  RunOneFrame();
  Hold("Horizontal", 1);
  RunOneFrame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "the prompt leaves the game its input";
  EXPECT_EQ(Focused("Aviso"), "Pagar");
  Tap("Submit");
  EXPECT_TRUE(Pokes().empty()) << "a prompt answers Interact only";
  Tap("Interact");
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"Pagar.Poke"}));
}

TEST_F(FocusNavigation, TheFocusFrameShowsForKeysAndHidesAfterAPointerPress) {
  EXPECT_EQ(FrameRects(menuColor), 4u);
  engine::DrawList out = Composed();
  // Canvas units are screen pixels here; the frame's top edge runs 6 px above the button.
  const auto& box = world.Object("UI/Menu/Medio").GetComponent<engine::UIRect>()->Box();
  // Canvas y grows upwards from the bottom and screen y downwards from the top, 720 pixels apart.
  // A button whose top is at canvas 400 starts at screen 320, and the frame's edge 6 above it at
  // 314. The edge sticks out 6 on both sides, hence the width plus 12.
  const float screenTop = 720 - (box.y + box.h);
  bool aroundMedio = false;
  for (const auto& c : out)
    aroundMedio |= !c.source && c.color == menuColor && c.x == box.x - 6 && c.y == screenTop - 6 && c.w == box.w + 12;
  EXPECT_TRUE(aroundMedio);

  engine::UISystem& ui = engine::UISystem::Of(world.Scene());
  ui.PointerDown(0, {640, 360 + 100});  // the pointer presses Abajo
  ui.PointerUp(0, {640, 360 + 100});
  EXPECT_EQ(Focused(), "Abajo");
  // The pointer press moves the focus as well, but hides the frame until a key is used again.
  EXPECT_EQ(FrameRects(menuColor), 0u);
  Tap("Vertical");
  // The first key after the pointer both moves the focus and brings the frame back, starting from
  // the button the pointer had pressed.
  EXPECT_EQ(Focused(), "Medio");
  EXPECT_EQ(FrameRects(menuColor), 4u);
}

}  // namespace
