#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/engine/platform/TempDir.h"
#include "tests/support/WindowRun.h"

namespace {

// The main menu in a real SDL window (under a virtual X server when there is no display), its
// keys played by an input script through the same filters a keyboard goes through, saved with
// --screenshot and checked pixel by pixel. The game's settings ask for consent at start-up.
class ShellWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::CanOpenWindows()) GTEST_SKIP() << "no display and no xvfb-run";
  }
  void TearDown() override { stbi_image_free(pixels); }

  void Shoot(int frames, const std::string& script) {
    const auto png = dir.Path() / "menu.png";
    const auto input = dir.Path() / "input.txt";
    std::ofstream(input) << script;
    // The language was picked on an earlier start: the menu does not ask again.
    const auto store = dir.Path() / "store.json";
    std::ofstream(store) << R"({ "ImageShown": { "int": 1 } })";
    const std::string command = testing_support::WindowCommand(
        "--content " PLATFORMER_CONTENT_DIR " --save-dir " + (dir.Path() / "save").string() + " --store-init " +
        store.string() + " --frames " + std::to_string(frames) + " --input " + input.string() + " --screenshot " +
        png.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int n = 0;
    pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
  }
  int Rgb(int x, int y) const {
    const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
  int Count(int x0, int y0, int x1, int y1, int rgb) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += Rgb(x, y) == rgb;
    return count;
  }

  testing_support::TempDir dir;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
};

TEST_F(ShellWindow, TheConsentFormWaitsForThePlayerWithTheFocusOnAccept) {
  Shoot(80, "");
  EXPECT_EQ(Rgb(640, 420), 0xf4f4f4) << "the form's paper";
  EXPECT_EQ(Rgb(380, 470), 0x3b5dc9) << "Aceptar";
  EXPECT_GT(Count(360, 455, 630, 462, 0x1a1c2c), 200) << "the focus frame over Aceptar";
  EXPECT_EQ(Count(650, 455, 920, 462, 0x1a1c2c), 0) << "none over Rechazar";
}

TEST_F(ShellWindow, KeysAnswerTheFormAndMoveTheMenusFocus) {
  Shoot(150,
        "1.0 axis Horizontal 1\n1.05 axis Horizontal 0\n"
        "1.1 button down Submit\n1.15 button up Submit\n"
        "1.4 axis Vertical -1\n1.45 axis Vertical 0\n");  // every life: no ad offer before Opciones
  EXPECT_NE(Rgb(640, 420), 0xf4f4f4) << "the form is gone";
  EXPECT_EQ(Rgb(530, 380), 0x38b764) << "the menu shows at full brightness: Jugar";
  // The frame runs 3 px outside the Opciones button (260 x 56 at the screen point 640, 560).
  EXPECT_GT(Count(505, 526, 775, 529, 0xffcd75), 200) << "the focus is on Opciones";
  EXPECT_EQ(Count(505, 359, 775, 362, 0xffcd75), 0) << "and no longer on Jugar";
}

}  // namespace
