#include "engine/render/TileMap.h"

#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TileMap::Describe(ClassBuilder<TileMap>& c) {
  c.Field("tileset", &TileMap::tileset)
      .Field("legend", &TileMap::legend)
      .Field("rows", &TileMap::rows)
      .Field("cellSize", &TileMap::cellSize)
      .Field("color", &TileMap::color)
      .Field("sortingLayer", &TileMap::sortingLayer)
      .Field("sortingOrder", &TileMap::sortingOrder);
}
ENGINE_REGISTER(TileMap);

void TileMap::OnCreated() { BuildCells(); }
void TileMap::OnEnabled() { RenderWorld::Of(GetScene()).tileMaps.Add(this, renderSlot_); }
void TileMap::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->tileMaps.Remove(renderSlot_);
}

void TileMap::BuildCells() {
  columns_ = 0;
  for (const std::string& r : rows) columns_ = std::max(columns_, static_cast<int>(r.size()));
  cells_.assign(static_cast<size_t>(columns_) * rows.size(), -1);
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
    }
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
