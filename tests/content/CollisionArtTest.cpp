#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestWorld.h"

// What the player stands on is where the art shows it: in every scene, the top edge of each
// solid ground box lies on the top edge of the tile art drawn there, so nobody sinks into a
// plank or floats above the grass.

namespace {

using engine::Vec2;

// The alpha of the tile art at a world point: 0 where no tile map draws anything.
int ArtAlpha(const std::vector<engine::TileMap*>& maps, Vec2 world) {
  for (const engine::TileMap* map : maps) {
    int column = 0, row = 0;
    if (!map->tileset || !map->CellAt(world, column, row)) continue;
    const int frame = map->TileAt(column, row);
    if (frame < 0 || !map->tileset->HasFrame(frame)) continue;
    const engine::PixelRect r = map->tileset->FrameRect(frame);
    const Vec2 centre = map->CellCenter(column, row);
    const float fromLeft = (world.x - centre.x) / map->cellSize + 0.5f;
    const float fromTop = 0.5f - (world.y - centre.y) / map->cellSize;
    const int px = std::clamp(static_cast<int>(fromLeft * r.w), 0, r.w - 1);
    const int py = std::clamp(static_cast<int>(fromTop * r.h), 0, r.h - 1);
    const auto& atlas = map->tileset->AtlasPixels();
    const int alpha = atlas[(static_cast<size_t>(r.y + py) * map->tileset->AtlasWidth() + r.x + px) * 4 + 3];
    if (alpha > 0) return alpha;
  }
  return 0;
}

}  // namespace

TEST(Content, GroundCollidersMatchTheTileArt) {
  testing_support::TestWorld world(PLATFORMER_CONTENT_DIR);
  ASSERT_TRUE(world.runtime.LoadBuildList());
  const int ground = engine::Layers::IndexOf("Ground");
  ASSERT_GE(ground, 0);
  // Every scene of the content, in the build list or not yet.
  std::vector<std::string> scenes;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PLATFORMER_CONTENT_DIR) / "scenes"))
    if (entry.path().extension() == ".json") scenes.push_back("scenes/" + entry.path().filename().string());
  std::sort(scenes.begin(), scenes.end());
  for (const std::string& scene : scenes) {
    ASSERT_TRUE(world.Load(scene));
    world.RunOneFrame();
    std::vector<engine::TileMap*> maps;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      if (auto* map = o.GetComponent<engine::TileMap>()) maps.push_back(map);
      return true;
    });
    world.Scene().VisitAll([&](engine::GameObject& o) {
      const auto* box = o.GetComponent<engine::BoxCollider>();
      if (!box || box->IsTrigger() || o.Layer() != ground || o.GetComponent<engine::TileMap>()) return true;
      const engine::Vec3 scale = o.Scale();
      const float x = o.Position().x + box->Offset().x * scale.x;
      const float top = o.Position().y + (box->Offset().y + box->Size().y * 0.5f) * std::fabs(scale.y);
      // A thirty-second of a unit either side of the edge: inside the art below, clear above.
      constexpr float kNear = 1.0f / 32;
      const bool artBelow = ArtAlpha(maps, {x, top - kNear}) > 0;
      const bool artAbove = ArtAlpha(maps, {x, top + kNear}) > 0;
      bool artNear = false;  // within a unit of the edge; none at all: an invisible wall is the designer's call
      for (float dy = -1; dy <= 1 && !artNear; dy += kNear) artNear = ArtAlpha(maps, {x, top + dy}) > 0;
      if (!artNear) return true;
      EXPECT_TRUE(artBelow && !artAbove) << scene << ": " << o.Path() << " has its top at " << top
                                         << ", off the top edge of the tile art there";
      return true;
    });
  }
}
