#include <gtest/gtest.h>

#include "tests/support/WindowRun.h"
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/platform/TempDir.h"

namespace {

// The ads in a real SDL window (under a virtual X server when there is no display): a scene
// with a banner and a button that shows an interstitial, whose close button the fixture's
// settings put on screen at once; saved with --screenshot and checked pixel by pixel.
class AdWindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::CanOpenWindows()) GTEST_SKIP() << "no display and no xvfb-run";
  }
  void TearDown() override { stbi_image_free(pixels); }

  // Runs the fixture scene for `frames` frames with the input script `script` (may be empty).
  void Shoot(int frames, const std::string& script) {
    const auto png = dir.Path() / "ads.png";
    const auto input = dir.Path() / "input.txt";
    std::ofstream(input) << script;
    std::string command = testing_support::WindowCommand(
        "--content " PLATFORMER_FIXTURES_DIR "/ads_window --save-dir " + (dir.Path() / "save").string() + " --frames " +
        std::to_string(frames) + " --input " + input.string() + " --screenshot " + png.string());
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
  // Each channel within 2 of `rgb` (blending rounds differently on different renderers).
  bool Near(int x, int y, int rgb) const {
    const int got = Rgb(x, y);
    for (int shift : {0, 8, 16})
      if (std::abs(((got >> shift) & 0xff) - ((rgb >> shift) & 0xff)) > 2) return false;
    return true;
  }
  // Pixels of the rectangle whose every channel is above (bright) or below (dark) a level.
  int Count(int x0, int y0, int x1, int y1, bool bright) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const int rgb = Rgb(x, y);
        const int lowest = std::min({rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff});
        const int highest = std::max({rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff});
        count += bright ? lowest > 0xe0 : highest < 0x40;
      }
    return count;
  }
  int BrightPixels(int x0, int y0, int x1, int y1) const { return Count(x0, y0, x1, y1, true); }
  int DarkPixels(int x0, int y0, int x1, int y1) const { return Count(x0, y0, x1, y1, false); }

  testing_support::TempDir dir;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
};

TEST_F(AdWindowScreenshot, TheBannerShowsAtTheTopRightOverTheGame) {
  ASSERT_NO_FATAL_FAILURE(Shoot(30, ""));
  EXPECT_EQ(Rgb(20, 700), 0x38b764);    // the game, as it is
  EXPECT_EQ(Rgb(640, 360), 0x3b5dc9);   // and its button
  EXPECT_EQ(Rgb(1200, 20), 0xf4f4f4);   // the banner's paper, in the top-right corner
  EXPECT_EQ(Rgb(722, 44), 0xffcd75);    // its mark down the left edge
  EXPECT_EQ(Rgb(700, 44), 0x38b764);    // and the game left of it
  EXPECT_EQ(Rgb(1200, 120), 0x38b764);  // and below it
  EXPECT_GT(DarkPixels(740, 10, 1270, 50), 100) << "\"Anuncio · platformer\" in dark ink on the banner";
}

TEST_F(AdWindowScreenshot, AFullScreenAdCoversTheDimmedGameWithItsPanelAndCloseButton) {
  ASSERT_NO_FATAL_FAILURE(Shoot(90, "0.5 click Canvas/Mostrar\n"));
  EXPECT_TRUE(Near(20, 700, 0x10331c)) << std::hex << Rgb(20, 700);    // the game, dimmed
  EXPECT_TRUE(Near(1200, 20, 0x444444)) << std::hex << Rgb(1200, 20);  // the banner, dimmed under the ad
  EXPECT_EQ(Rgb(210, 620), 0xf4f4f4);                                  // the panel
  EXPECT_EQ(Rgb(210, 85), 0x333c57);                                   // its header
  EXPECT_EQ(Rgb(300, 200), 0x41a6f6);                                  // the advertisement itself
  EXPECT_EQ(Rgb(640, 360), 0x41a6f6) << "the game's button is hidden under the ad";
  EXPECT_EQ(Rgb(905, 95), 0xb13e53);  // the close button, at the header's right
  EXPECT_GT(BrightPixels(900, 90, 1070, 134), 30) << "\"✕  Cerrar\" in white on the close button";
}

}  // namespace
