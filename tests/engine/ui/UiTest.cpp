#include <gtest/gtest.h>

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/DrawList.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiProbe.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TestClasses.h"

namespace ui_test {

void UiProbe::Describe(engine::ClassBuilder<UiProbe>& c) {
  c.Method<&UiProbe::Clicked>("Clicked").Method<&UiProbe::Record>("Record");
}
TEST_REGISTER_CLASS(UiProbe);

namespace {

using engine::Vec2;

// Canvas units equal logical screen pixels here (reference resolution = the screen); the
// canvas centre is the screen point (640, 360), and screen y grows downward.
Vec2 Screen(float canvasX, float canvasY) { return {640 + canvasX, 360 - canvasY}; }

struct UiFixture : ::testing::Test {
  testing_support::TestWorld world;
  engine::UISystem* ui = nullptr;
  void SetUp() override {
    engine::Input::Reset();
    ASSERT_TRUE(world.Load("ui_menu.json"));
    world.RunOneFrame();
    ui = &engine::UISystem::Of(world.Scene());
  }
  void TearDown() override { engine::Input::Reset(); }
  UiProbe& Probe(const std::string& path) { return *world.Object(path).GetComponent<UiProbe>(); }
  std::string HitName(Vec2 screen) {
    engine::GameObject* hit = ui->HitTest(screen);
    return hit ? hit->Name() : "(none)";
  }
};

TEST_F(UiFixture, TheTopMostActiveElementUnderThePointerIsHit) {
  struct Case {
    Vec2 at;
    const char* expected;
  } cases[] = {
      {Screen(-200, 0), "Left"},     // the inactive "Hidden" above it takes nothing; the label lets it through
      {Screen(150, 0), "Overlap2"},  // the later sibling is on top
      {Screen(105, -95), "Icon"},    // a child is on top of its parent
      {Screen(200, 0), "Top"},       // a canvas of higher sorting order is above the others
      {Screen(600, 300), "Back"},    // only the background is there
      {Screen(0, -250), "Boton"},    // the button's text takes no pointer; the button does
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.expected) << c.at.x << ", " << c.at.y;

  world.Object("Overlay").SetActive(false);
  EXPECT_EQ(HitName(Screen(200, 0)), "Overlap2");
  world.Object("UI/Back").GetComponent<engine::UIImage>()->raycastTarget = false;
  EXPECT_EQ(HitName(Screen(600, 300)), "(none)");
}

TEST_F(UiFixture, PressAndReleaseReachTheComponentsOfTheElement) {
  ui->PointerDown(0, Screen(-200, 0));
  EXPECT_EQ(Probe("UI/Left").downs, 1);
  EXPECT_EQ(Probe("UI/Left").ups, 0);
  ui->PointerUp(0, Screen(-190, 10));
  EXPECT_EQ(Probe("UI/Left").ups, 1);
  EXPECT_EQ(Probe("UI/Left").clicks, 1);
  EXPECT_EQ(Probe("UI/Back").downs + Probe("UI/Back").ups, 0);
  EXPECT_EQ(Probe("UI/Hidden").downs, 0);

  // Released elsewhere: the pressed element still hears the release, but it is no click.
  ui->PointerDown(3, Screen(-200, 0));
  ui->PointerUp(3, Screen(600, 300));
  EXPECT_EQ(Probe("UI/Left").ups, 2);
  EXPECT_EQ(Probe("UI/Left").clicks, 1);
  EXPECT_EQ(Probe("UI/Back").ups, 0);

  // Two pointers at once each keep their own element.
  ui->PointerDown(1, Screen(-200, 0));
  ui->PointerDown(2, Screen(150, 0));
  ui->PointerUp(2, Screen(150, 0));
  EXPECT_EQ(Probe("UI/Overlap2").clicks, 1);
  EXPECT_EQ(Probe("UI/Left").ups, 2);
  ui->PointerUp(1, Screen(-200, 0));
  EXPECT_EQ(Probe("UI/Left").clicks, 2);
}

TEST_F(UiFixture, AButtonClicksOnReleaseOverItAndShowsItsPressedLook) {
  auto* button = world.Object("UI/Boton").GetComponent<engine::UIButton>();
  ui->PointerDown(0, Screen(0, -250));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->Tint(), button->pressedColor);
  EXPECT_EQ(Probe("Listener").buttonClicks, 0);
  ui->PointerUp(0, Screen(10, -240));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(Probe("Listener").buttonClicks, 1);

  button->interactable = false;
  ui->PointerDown(0, Screen(0, -250));
  ui->PointerUp(0, Screen(0, -250));
  EXPECT_EQ(Probe("Listener").buttonClicks, 1);

  // A hidden button takes no pointer at all.
  button->interactable = true;
  world.Object("UI/Boton").SetActive(false);
  EXPECT_EQ(ui->PointerDown(0, Screen(0, -250)), &world.Object("UI/Back"));
  ui->PointerUp(0, Screen(0, -250));
  EXPECT_EQ(Probe("Listener").buttonClicks, 1);
}

TEST_F(UiFixture, ASliderNotifiesOnlyWhenItsValueChanges) {
  auto* slider = world.Object("UI/Volumen").GetComponent<engine::UISlider>();
  auto& heard = Probe("Listener").values;
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_TRUE(heard.empty());  // the value from data is not a change

  slider->SetValue(0.5f);
  EXPECT_TRUE(heard.empty());
  slider->SetValue(0.8f);
  slider->SetValue(5);  // kept within min..max
  slider->SetValue(1);
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(heard, (std::vector<float>{0.8f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.2f);

  // "SetValue" by name is what input scripts use.
  world.Object("UI/Volumen").SendMessage("SetValue", engine::Value(0.25f));
  EXPECT_EQ(heard.back(), 0.25f);

  // Pressing at three quarters of the track and dragging to its end.
  heard.clear();
  ui->PointerDown(0, Screen(-200 + 400 * 0.75f, 250));
  ui->PointerMove(0, Screen(500, 250));
  ui->PointerMove(0, Screen(600, 250));
  ui->PointerUp(0, Screen(600, 250));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[0], 0.0001f + 0.9999f * 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(heard[1], 1.0f);
}

TEST_F(UiFixture, ImagesFillFromTheirOriginAndKeepTheirPicturesAspect) {
  engine::DrawList frame;
  engine::ComposeFrame(world.Scene(), frame);
  auto first = [&](const std::string& path) -> const engine::DrawCommand* {
    const auto* image = world.Object(path).GetComponent<engine::UIImage>();
    for (const engine::DrawCommand& c : frame)
      if (c.source == image) return &c;
    return nullptr;
  };
  // A quarter of a 200-wide bar, kept at the right end.
  const engine::DrawCommand* oxygen = first("UI/Oxigeno");
  ASSERT_TRUE(oxygen);
  EXPECT_FLOAT_EQ(oxygen->w, 50);
  EXPECT_FLOAT_EQ(oxygen->x, 1280 - 50);
  // A square picture in a 200×100 rectangle: 100×100, centred.
  const engine::DrawCommand* portrait = first("UI/Retrato");
  ASSERT_TRUE(portrait);
  EXPECT_FLOAT_EQ(portrait->w, 100);
  EXPECT_FLOAT_EQ(portrait->h, 100);
  EXPECT_FLOAT_EQ(portrait->x, 1280 - 150);
  EXPECT_EQ(portrait->kind, engine::DrawCommand::Kind::Sprite);
  // No picture: a plain rectangle of the image's colour.
  world.Object("UI/Retrato").GetComponent<engine::UIImage>()->SetSprite({});
  world.Object("UI/Oxigeno").GetComponent<engine::UIImage>()->SetFillAmount(-3);
  engine::ComposeFrame(world.Scene(), frame);
  EXPECT_EQ(first("UI/Retrato")->kind, engine::DrawCommand::Kind::Rect);
  EXPECT_FALSE(first("UI/Oxigeno"));  // an empty bar draws nothing
}

TEST_F(UiFixture, InputScriptLinesActOnTheInterface) {
  auto script = std::make_unique<engine::InputScript>();
  std::vector<std::string> errors;
  ASSERT_TRUE(
      script->Parse("0.1 click UI/Boton\n"
                    "0.2 slider UI/Volumen 0.3\n"
                    "0.3 press UI/Left\n"
                    "0.4 release UI/Left\n"
                    "0.5 press UI/Hidden\n",
                    "ui.input", errors));
  world.runtime.SetInputScript(std::move(script));
  world.RunFrames(40);
  EXPECT_EQ(Probe("Listener").buttonClicks, 1);
  EXPECT_EQ(Probe("Listener").values, (std::vector<float>{0.3f}));
  EXPECT_EQ(Probe("UI/Left").downs, 1);
  EXPECT_EQ(Probe("UI/Left").clicks, 1);
  EXPECT_EQ(Probe("UI/Hidden").downs, 0);  // inactive: it takes no pointer
}

TEST_F(UiFixture, TheJoystickReportsItsDragAndSnapsItsHorizontalValue) {
  auto* stick = world.Object("UI/Stick").GetComponent<engine::Joystick>();
  engine::UIRect* handle = world.Object("UI/Stick/Handle").GetComponent<engine::UIRect>();
  // The stick's centre is canvas (150, 150): screen (150, 570).
  ui->PointerDown(0, {150, 570});
  EXPECT_EQ(stick->Horizontal(), 0);
  ui->PointerMove(0, {150 + 30, 570});  // half way right: snapped to +1
  EXPECT_EQ(stick->Horizontal(), 1);
  EXPECT_FLOAT_EQ(handle->position.x, 30);
  ui->PointerMove(0, {150 - 500, 570});  // beyond the range: the handle stays on the rim
  EXPECT_EQ(stick->Horizontal(), -1);
  EXPECT_FLOAT_EQ(handle->position.x, -60);
  stick->snapHorizontal = false;
  ui->PointerMove(0, {150 + 15, 570});
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.25f);
  ui->PointerUp(0, {150 + 15, 570});
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_FLOAT_EQ(handle->position.x, 0);

  engine::Input::SetScriptedJoystick(-0.4f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.4f);
  stick->snapHorizontal = true;
  EXPECT_EQ(stick->Horizontal(), -1);
}

}  // namespace
}  // namespace ui_test
