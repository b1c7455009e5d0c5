#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/WindowRun.h"
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The window end to end: the showcase scene in a real SDL window (under a virtual X server when
// there is no display), saved with --screenshot, then checked pixel by pixel.
TEST(WindowScreenshot, TheShowcaseShowsItsSpritesTilesBarAndSlider) {
  if (!testing_support::CanOpenWindows()) GTEST_SKIP() << "no display and no xvfb-run";
  auto dir = std::filesystem::temp_directory_path() / ("render_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = dir / "screenshot.png";
  // A save folder of its own: a window run never touches the player's real progress.
  std::string command = testing_support::WindowCommand("--content " PLATFORMER_FIXTURES_DIR
                                                       " --scene render_showcase.json --frames 3 --save-dir " +
                                                       (dir / "save").string() + " --screenshot " + png.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  auto rgb = [&](int x, int y) {
    const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  EXPECT_EQ(rgb(640, 200), 0x41a6f6);  // the camera's background
  EXPECT_EQ(rgb(60, 40), 0xb13e53);    // the health bar's filled half
  EXPECT_EQ(rgb(300, 40), 0x1a1c2c);   // and its empty half
  EXPECT_EQ(rgb(1000, 74), 0x38b764);  // the slider's fill, left of its handle at 0.75
  EXPECT_EQ(rgb(1240, 74), 0x333c57);  // the slider's track, right of it
  EXPECT_EQ(rgb(20, 580), 0x38b764);   // grass tiles along the ground
  EXPECT_EQ(rgb(425, 548), 0x3b5dc9);  // the hero's tunic
  int bright = 0;                      // "Versión: 1.0.0", white text in the bottom-right corner
  for (int y = 670; y < 700; ++y)
    for (int x = 1080; x < 1260; ++x) bright += rgb(x, y) == 0xffffff;
  EXPECT_GT(bright, 30);
  stbi_image_free(pixels);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A wall of opaque tiles over a magenta sky, at window sizes that scale a tile to a fraction of
// a pixel, on the software renderer (the one used without a graphics card) and the default one:
// no sky may show between the tiles.
TEST(WindowScreenshot, TilesMeetWithoutSeamsAtAnyWindowSize) {
  if (!testing_support::CanOpenWindows()) GTEST_SKIP() << "no display and no xvfb-run";
  auto dir = std::filesystem::temp_directory_path() / ("render_seams_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* driver : {"SDL_RENDER_DRIVER=software ", ""}) {
    for (const char* size : {"1280x720", "1111x613", "853x480", "1001x699"}) {
      auto png = dir / "seams.png";
      std::string command =
          driver + testing_support::WindowCommand(
                       "--content " PLATFORMER_FIXTURES_DIR " --scene render_seams.json --frames 3 --window " +
                       std::string(size) + " --save-dir " + (dir / "save").string() + " --screenshot " + png.string());
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      int w = 0, h = 0, n = 0;
      unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
      ASSERT_TRUE(pixels) << size;
      int sky = 0;
      for (int i = 0; i < w * h; ++i) sky += pixels[i * 3] == 255 && pixels[i * 3 + 1] == 0 && pixels[i * 3 + 2] == 255;
      stbi_image_free(pixels);
      EXPECT_EQ(sky, 0) << driver << size;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
