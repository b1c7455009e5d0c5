#include "engine/render/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TileMap::Describe(ClassBuilder<TileMap>& c) {
  c.Field("tileset", &TileMap::tileset)
      .Field("legend", &TileMap::legend)
      .Field("rows", &TileMap::rows)
      .Field("solidTiles", &TileMap::solidTiles)
      .Field("cellSize", &TileMap::cellSize)
      .Field("color", &TileMap::color)
      .Field("sortingLayer", &TileMap::sortingLayer)
      .Field("sortingOrder", &TileMap::sortingOrder);
}
ENGINE_REGISTER(TileMap);

void TileMap::OnCreated() {
  BuildCells();
  BuildColliders();
}
void TileMap::OnEnabled() { RenderWorld::Of(GetScene()).tileMaps.Add(this, renderSlot_); }
void TileMap::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->tileMaps.Remove(renderSlot_);
}

void TileMap::BuildCells() {
  columns_ = 0;
  for (const std::string& r : rows) columns_ = std::max(columns_, static_cast<int>(r.size()));
  cells_.assign(static_cast<size_t>(columns_) * rows.size(), -1);
  solid_.assign(cells_.size(), false);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char ch = rows[y][x];
      if (ch == ' ' || ch == '.') continue;
      size_t frame = legend.find(ch);
      if (frame == std::string::npos) {
        Log::Error("TileMap " + Owner().Path() + ": row " + std::to_string(y) + " column " + std::to_string(x) +
                   ": character '" + ch + "' is not in the legend \"" + legend + "\"");
        continue;
      }
      if (tileset && !tileset->HasFrame(static_cast<int>(frame))) {
        Log::Error("TileMap " + Owner().Path() + ": legend character '" + ch + "' stands for frame " +
                   std::to_string(frame) + ", but " + tileset->Path() + " has " +
                   std::to_string(tileset->FrameCount()) + " frames");
        continue;
      }
      cells_[y * columns_ + x] = static_cast<int>(frame);
      solid_[y * columns_ + x] = solidTiles.find(ch) != std::string::npos;
    }
}

namespace {

// A rectangle of cells: column, row, width, height.
struct CellBox {
  int x, y, w, h;
};

// Each row's solid runs, merged downward with runs of exactly the same span: floors stay whole
// (nothing for a walking character to catch on) and walls become single boxes.
std::vector<CellBox> CoverSolidCells(const std::vector<bool>& solid, int columns, int rows) {
  struct Run {
    int x, w;
    bool used = false;
  };
  std::vector<std::vector<Run>> runs(rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      int w = 0;
      while (x + w < columns && solid[y * columns + x + w]) ++w;
      if (w > 0) runs[y].push_back({x, w});
      x += std::max(w, 1);
    }
  std::vector<CellBox> boxes;
  for (int y = 0; y < rows; ++y)
    for (Run& run : runs[y]) {
      if (run.used) continue;
      auto takeSameSpan = [&](int row) {
        for (Run& below : runs[row])
          if (!below.used && below.x == run.x && below.w == run.w) return below.used = true;
        return false;
      };
      int h = 1;
      while (y + h < rows && takeSameSpan(y + h)) ++h;
      boxes.push_back({run.x, y, run.w, h});
    }
  return boxes;
}

}  // namespace

void TileMap::BuildColliders() {
  if (solidTiles.empty()) return;
  const ClassInfo* box = Registry::Find("BoxCollider");
  const FieldInfo* sizeField = box ? box->FindField("size") : nullptr;
  const FieldInfo* offsetField = box ? box->FindField("offset") : nullptr;
  if (!sizeField || !offsetField) {
    Log::Error("TileMap " + Owner().Path() + ": solidTiles needs the physics module's BoxCollider");
    return;
  }
  Scene& scene = GetScene();
  // Built as a whole, so that each collider's hooks run once its size and offset are set.
  scene.BeginBuild();
  GameObject* holder = scene.CreateObject("Colliders", &Owner());
  holder->SetLayer(Owner().Layer());
  std::vector<std::string> errors;
  LoadContext ctx(Owner().Path(), &errors);
  for (const CellBox& b : CoverSolidCells(solid_, columns_, Rows())) {
    Component* collider = holder->AddComponent(*box);
    sizeField->read(*collider, Json::array({b.w * cellSize, b.h * cellSize}), ctx);
    offsetField->read(*collider, Json::array({(b.x + b.w * 0.5f) * cellSize, -(b.y + b.h * 0.5f) * cellSize}), ctx);
  }
  scene.EndBuild();
  for (const std::string& e : errors) Log::Error(e);
}

int TileMap::TileAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= Rows()) return -1;
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

void TileMap::SetTile(int column, int row, int frame) {
  if (column < 0 || row < 0 || column >= columns_ || row >= Rows()) return;
  cells_[static_cast<size_t>(row) * columns_ + column] = frame;
}

Vec2 TileMap::CellCenter(int column, int row) const {
  Vec2 origin = Owner().Position().XY();
  return {origin.x + (column + 0.5f) * cellSize, origin.y - (row + 0.5f) * cellSize};
}

bool TileMap::CellAt(Vec2 world, int& column, int& row) const {
  Vec2 origin = Owner().Position().XY();
  column = static_cast<int>(std::floor((world.x - origin.x) / cellSize));
  row = static_cast<int>(std::floor((origin.y - world.y) / cellSize));
  return column >= 0 && row >= 0 && column < columns_ && row < Rows();
}

}  // namespace engine
