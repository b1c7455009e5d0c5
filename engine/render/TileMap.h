#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Level geometry drawn from a tile set: `rows` are text rows, top row first; each character
// of `legend` stands for the tile set frame at its position ("#=^" → '#' frame 0, '=' frame 1,
// '^' frame 2); spaces and '.' are empty cells. The object's position is the map's top-left
// corner. Cells whose character is in `solidTiles` collide: the map gets a child "Colliders"
// (on the map's layer) holding as few box colliders as cover them.
class TileMap : public Component {
 public:
  ENGINE_CLASS(TileMap, Component)

  const SpriteSheet* tileset = nullptr;
  std::string legend;
  std::vector<std::string> rows;
  std::string solidTiles;
  float cellSize = 1;  // world units per cell
  Color color = Color::White();
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  int Columns() const { return columns_; }
  int Rows() const { return static_cast<int>(rows.size()); }
  // The tile set frame of a cell, -1 for empty cells and cells outside the map.
  int TileAt(int column, int row) const;
  void SetTile(int column, int row, int frame);
  // World centre of a cell, and the cell under a world point (false outside the map).
  Vec2 CellCenter(int column, int row) const;
  bool CellAt(Vec2 world, int& column, int& row) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Turns the rows into cells; unknown characters are reported and left empty.
  void BuildCells();
  // Covers the solid cells with few boxes.
  void BuildColliders();

  std::vector<int> cells_;
  std::vector<bool> solid_;
  int columns_ = 0;
  int renderSlot_ = -1;
  friend class RenderWorld;
};

}  // namespace engine
