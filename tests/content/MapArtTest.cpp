/*
 * Walks the map folders of the fixtures and of the game's content and compares, pixel by pixel,
 * each PNG named there with its text sheet. CheckFolder reads the map JSON and finds the pairs,
 * SheetProperty gets the sheet's name, and ExpectSameArt loads both images and compares them.
 * Sheets are looked up from the content root, so each folder is checked under a TestWorld of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "tests/support/TestWorld.h"

// The PNG images that the Tiled map editor shows are made from our text pixel art by
// scripts/sheet-png; the tile set or image layer names its source in the property "sheet".
// An image that no longer matches its sheet (the sheet was edited, the script not run) fails.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An empty result means there is no such property; the callers turn that into a failure.
std::string SheetProperty(const json& owner) {
  for (const auto& p : owner.value("properties", json::array()))
    if (p.value("name", "") == "sheet") return p.value("value", "");
  return "";
}

// Compares each frame of the text sheet with the PNG's grid cell of the same number.
void ExpectSameArt(const fs::path& dir, const std::string& image, const std::string& sheetFile, int frameWidth,
                   int frameHeight, const std::string& where) {
  std::vector<std::string> errors;
  engine::LoadContext ctx(where, &errors);
  // The sheet is named relative to the map's own folder, but assets are asked for from the content
  // root: "../art/a.txt" in maps/ becomes "art/a.txt".
  const std::string sheetPath = fs::relative(dir / sheetFile, engine::Assets::ContentRoot()).generic_string();
  const engine::SpriteSheet* sheet = engine::Assets::Get<engine::SpriteSheet>(sheetPath, &ctx);
  ASSERT_TRUE(sheet) << where << ": " << (errors.empty() ? "" : errors[0]);
  // Zero stands for an image layer, which has no tile size: the sheet's own frame size becomes the
  // grid cell.
  if (frameWidth == 0) {
    frameWidth = sheet->Width();
    frameHeight = sheet->Height();
  }
  auto png = engine::SpriteSheet::LoadImageGrid(dir / image, frameWidth, frameHeight, 0, 0, 16, {0.5f, 0.5f}, ctx);
  ASSERT_TRUE(png) << where << ": " << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(sheet->Width(), frameWidth) << where;
  ASSERT_EQ(sheet->Height(), frameHeight) << where;
  // The PNG may have spare cells: 8 cells for a 5-frame sheet pass, and cells 5 to 7 are not
  // compared.
  ASSERT_GE(png->FrameCount(), sheet->FrameCount()) << where << ": run scripts/sheet-png " << sheetPath;
  for (int f = 0; f < sheet->FrameCount(); ++f)
    for (int y = 0; y < frameHeight; ++y)
      for (int x = 0; x < frameWidth; ++x)
        if (sheet->Pixel(f, x, y) != png->Pixel(f, x, y)) {
          ADD_FAILURE() << where << ": " << image << " frame " << f << " differs from " << sheetPath << " at (" << x
                        << ", " << y << "): run scripts/sheet-png " << sheetPath;
          // One differing pixel is enough; going on could report thousands for the same image.
          return;
        }
}

void CheckFolder(const fs::path& root, const fs::path& maps) {
  testing_support::TestWorld world(root.string());
  int checked = 0;
  std::error_code ec;
  // With the error code a missing folder gives an empty walk instead of an exception, and the
  // count below then fails the test.
  for (const auto& entry : fs::recursive_directory_iterator(maps, ec)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".tsj" && file.extension() != ".tmj") continue;
    json j;
    std::ifstream(file) >> j;
    const std::string where = fs::relative(file, root).generic_string();
    if (file.extension() == ".tsj") {
      const std::string sheet = SheetProperty(j);
      ASSERT_FALSE(sheet.empty()) << where << ": a tile set names the text sheet its image was made from";
      // A failed assertion in there ends only that comparison, so the walk goes on to the next
      // image.
      ExpectSameArt(file.parent_path(), j["image"], sheet, j["tilewidth"], j["tileheight"], where);
      ++checked;
      continue;
    }
    for (const auto& layer : j["layers"]) {
      if (layer.value("type", "") != "imagelayer" || layer.value("image", "").empty()) continue;
      const std::string sheet = SheetProperty(layer);
      ASSERT_FALSE(sheet.empty()) << where << ": image layer " << layer["name"] << " names its text sheet";
      ExpectSameArt(file.parent_path(), layer["image"], sheet, 0, 0, where);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << maps;
}

}  // namespace

TEST(MapArt, EveryImageOfTheMapsMatchesTheTextSheetItWasMadeFrom) {
  CheckFolder(PLATFORMER_FIXTURES_DIR, fs::path(PLATFORMER_FIXTURES_DIR) / "maps");
  CheckFolder(PLATFORMER_CONTENT_DIR, fs::path(PLATFORMER_CONTENT_DIR) / "maps");
}
