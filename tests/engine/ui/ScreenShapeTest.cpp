#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Screen;
using engine::Vec2;

// A window of any shape is filled: the designed 1280×720 screen grows to the window's
// aspect, the world view grows with it at the designed scale, and the HUD stays anchored to
// the window's edges at its designed size.
struct ScreenShape : ::testing::Test {
  testing_support::TestWorld world;
  void SetUp() override { ASSERT_TRUE(world.Load("ui_screen_edges.json")); }
  void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_F(ScreenShape, AnyWindowIsFilledWithMoreOfTheGameAtItsDesignedScale) {
  struct Case {
    const char* name;
    int windowW, windowH;
    int width, height;
  };
  const Case cases[] = {
      {"20:9 phone on its side", 2400, 1080, 1600, 720},
      {"20:9 phone upright", 1080, 2400, 1280, 2845},
      {"16:9 monitor", 1920, 1080, 1280, 720},
      {"4:3 tablet", 1024, 768, 1280, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::FitWindow(c.windowW, c.windowH);
    ASSERT_EQ(Screen::Width(), c.width);
    ASSERT_EQ(Screen::Height(), c.height);
    EXPECT_EQ(Screen::DesignedWidth(), 1280);
    EXPECT_EQ(Screen::DesignedHeight(), 720);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);

    // 72 pixels a unit, as designed: the view's corners lie further out, not closer in.
    engine::Camera* camera = engine::Camera::Main(world.Scene());
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 72);
    Vec2 corner = camera->ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(corner.x, -w / 2 / 72);
    EXPECT_FLOAT_EQ(corner.y, h / 2 / 72);

    // The canvas keeps its designed scale and reaches every edge of the window.
    auto* canvas = world.Object("HUD").GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(canvas->Size(), (Vec2{w, h}));
    auto& ui = engine::UISystem::Of(world.Scene());
    EXPECT_EQ(ui.HitTest({25, 25}), &world.Object("HUD/Vidas"));
    EXPECT_EQ(ui.HitTest({w - 45, h - 45}), &world.Object("HUD/Saltar"));
    EXPECT_EQ(ui.HitTest({w - 205, h - 45}), nullptr);
    const engine::UIBox& lives = world.Object("HUD/Vidas").GetComponent<engine::UIRect>()->Box();
    EXPECT_EQ(canvas->CanvasToScreen({lives.x, lives.y + lives.h}), (Vec2{20, 20}));
  }
}

// A confined shot uses the view it really has: upright, three units of designed half-height
// become more than the bounds are tall, so the shot centres on them instead of following.
TEST_F(ScreenShape, AConfinedShotKnowsHowMuchOfTheWorldATallerScreenShows) {
  world.Object("Shot").SetActive(true);
  world.RunOneFrame();
  EXPECT_FLOAT_EQ(world.Object("Shot").Position().y, 2);  // 5 − 3: the designed view fits the bounds
  Screen::FitWindow(1080, 2400);
  world.Object("Shot").GetComponent<engine::VirtualCamera>()->SnapToTarget();
  EXPECT_FLOAT_EQ(world.Object("Shot").Position().y, 0);
}

}  // namespace
