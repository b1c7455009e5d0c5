/*
 * Builds sprite sheets from text given straight to the parser, from the project's own sprite files
 * and from PNG files written to a temporary folder, then checks frames, pixels and error lines.
 * The text tests go through Parse, which leaves its errors in the caller's vector. The file-based
 * tests go through engine::Assets, whose content root and loaded assets are shared state, so each
 * sets the root before its first Get and calls Clear when it ends.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LoadContext;
using engine::SpriteSheet;

// The path is only a label here, since the content comes from the text argument; it is the prefix
// the expected error lines start with.
std::unique_ptr<SpriteSheet> Parse(const std::string& text, std::vector<std::string>& errors) {
  LoadContext ctx("sprites/test.txt", &errors);
  return SpriteSheet::Parse(text, "sprites/test.txt", ctx);
}

TEST(SpriteSheet, TextFramesKeepTheirPaletteOrderAndNames) {
  std::vector<std::string> errors;
  auto sheet = Parse(
      "# two frames\n"
      "pixels-per-unit 8\n"
      "pivot 0.5 0\n"
      "color r #ff0000\n"
      "color g #00ff0080\n"
      "frame first\n"
      "r.\n"
      ".g\n"
      "frame\n"
      "gg\n"
      "rr\n",
      errors);
  // A null sheet with no error line would make errors[0] index an empty vector, so the message
  // checks first.
  ASSERT_TRUE(sheet) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(sheet->FrameCount(), 2);
  EXPECT_EQ(sheet->Width(), 2);
  EXPECT_EQ(sheet->Height(), 2);
  EXPECT_FLOAT_EQ(sheet->PixelsPerUnit(), 8);
  EXPECT_EQ(sheet->Pivot(), (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(sheet->FrameIndex("first"), 0);
  EXPECT_EQ(sheet->FrameIndex("missing"), -1);
  // Arguments are frame, x and y, with y counted down from the first text row. The value is packed
  // as RRGGBBAA, and a six-digit colour gets full alpha: #ff0000 reads back as 0xff0000ff.
  EXPECT_EQ(sheet->Pixel(0, 0, 0), 0xff0000ffu);
  EXPECT_EQ(sheet->Pixel(0, 1, 0), 0x00000000u);  // '.' is transparent
  EXPECT_EQ(sheet->Pixel(0, 1, 1), 0x00ff0080u);
  EXPECT_EQ(sheet->Pixel(1, 0, 1), 0xff0000ffu);
  // Frames sit apart in one atlas, each ringed by copies of its own edge pixels, so scaled
  // drawing never samples a neighbouring frame.
  engine::PixelRect a = sheet->FrameRect(0), b = sheet->FrameRect(1);
  // Two pixels is the least gap that holds one border pixel for each of the two neighbours.
  EXPECT_GE(b.x - (a.x + a.w), 2);
  auto atlasPixel = [&](int x, int y) {
    const uint8_t* p = &sheet->AtlasPixels()[(static_cast<size_t>(y) * sheet->AtlasWidth() + x) * 4];
    // Packs the four bytes red first, the same order Pixel returns, so the two can be compared
    // directly.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  };
  EXPECT_EQ(atlasPixel(a.x - 1, a.y), sheet->Pixel(0, 0, 0));
  // This position is diagonally outside the frame's bottom-right corner, so the border has to
  // cover corners as well as sides.
  EXPECT_EQ(atlasPixel(b.x + b.w, b.y + b.h), sheet->Pixel(1, 1, 1));
}

TEST(SpriteSheet, EachProblemIsOneLineWithFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"color r #ff0000\nframe\nrx\n", "sprites/test.txt:3: character 'x' is not in the palette"},
      {"color r #ff0000\nframe\nrr\nr\n", "sprites/test.txt:2: rows of a frame differ in length"},
      {"color r #ff0000\nframe\nrr\nframe\nr\n", "sprites/test.txt:4: frame is 1x1, the sheet's frames are 2x1"},
      {"color r #ff00\nframe\nr\n", "sprites/test.txt:1: color 'r' expects #RRGGBB or #RRGGBBAA"},
      {"color . #ff0000\nframe\n.\n", "sprites/test.txt:1: color expects one character other than '.'"},
      {"pixels-per-unit 0\nframe\n.\n", "sprites/test.txt:1: pixels-per-unit expects a positive number"},
      {"size 4 4\nframe\n..\n", "sprites/test.txt:2: frame is 2x1, the sheet's frames are 4x4"},
      {"colour r #ff0000\n", "sprites/test.txt:1: unknown line"},
      {"color r #ff0000\n", "no frames"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Parse(c.text, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    // One mistake must not set off follow-up errors; errors.back() shows the extra line if it
    // does.
    EXPECT_EQ(errors.size(), 1u) << c.text << errors.back();
  }
}

TEST(SpriteSheet, ShippedSpritesLoad) {
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  for (const char* path : {"sprites/hero.txt", "sprites/tiles.txt", "sprites/coin.txt", "sprites/ui.txt"}) {
    std::vector<std::string> errors;
    LoadContext ctx(path, &errors);
    EXPECT_TRUE(engine::Assets::Get<SpriteSheet>(path, &ctx)) << path << ": " << (errors.empty() ? "" : errors[0]);
  }
  // Emptying the log first makes the count below cover only the loading of the sorting layers.
  engine::Log::Clear();
  engine::SortingLayers::LoadProjectLayers();
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
  EXPECT_LT(engine::SortingLayers::Order(engine::Intern("Background")),
            engine::SortingLayers::Order(engine::Intern("Characters")));
  engine::Assets::Clear();
}

TEST(SpriteSheet, PngIsCutIntoFramesByItsLayoutFile) {
  auto dir = std::filesystem::temp_directory_path() / "render_png_test";
  std::filesystem::create_directories(dir);
  // 4x2 pixels: a red 2x2 frame, then a blue one.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      bool red = x < 2;
      rgba.insert(rgba.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 255});
    }
  // The last argument is the row stride in bytes: 4 pixels of 4 bytes make 16.
  ASSERT_TRUE(stbi_write_png((dir / "pair.png").string().c_str(), 4, 2, 4, rgba.data(), 16));
  // The stream is a temporary, so it is closed at the end of this statement and the layout is
  // complete on disk before Get reads it.
  std::ofstream(dir / "pair.png.json") << R"({ "frameWidth": 2, "frameHeight": 2, "names": ["red", "blue"] })";
  // The same pixels without a layout file: the whole 4x2 image becomes a single frame.
  ASSERT_TRUE(stbi_write_png((dir / "single.png").string().c_str(), 4, 2, 4, rgba.data(), 16));

  engine::Assets::Clear();
  engine::Assets::SetContentRoot(dir);
  const SpriteSheet* pair = engine::Assets::Get<SpriteSheet>("pair.png");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->FrameCount(), 2);
  EXPECT_EQ(pair->FrameIndex("blue"), 1);
  EXPECT_EQ(pair->Pixel(0, 1, 1), 0xff0000ffu);
  EXPECT_EQ(pair->Pixel(1, 0, 0), 0x0000ffffu);
  const SpriteSheet* single = engine::Assets::Get<SpriteSheet>("single.png");
  ASSERT_TRUE(single);
  EXPECT_EQ(single->FrameCount(), 1);
  EXPECT_EQ(single->Width(), 4);

  // Three does not divide the image's width of 4. The height is left out and falls back to the
  // image's own, which is why the error speaks of 3x2 frames.
  std::ofstream(dir / "odd.png.json") << R"({ "frameWidth": 3 })";
  ASSERT_TRUE(stbi_write_png((dir / "odd.png").string().c_str(), 4, 2, 4, rgba.data(), 16));
  std::vector<std::string> errors;
  LoadContext ctx("scene.json", &errors);
  EXPECT_FALSE(engine::Assets::Get<SpriteSheet>("odd.png", &ctx));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("not a whole number of 3x2 frames"), std::string::npos) << errors[0];
  engine::Assets::Clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
