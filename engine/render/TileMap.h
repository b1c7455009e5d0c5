#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ObjectFactory;
class TiledMap;

// Level geometry drawn from tiles, in one of two forms:
//  - a Tiled map (`map`, a .tmj file): on the map's root object (no `layer`) each layer of the
//    map becomes a child object named after it when the scene is read: tile and image layers a
//    TileMap of their own (`layer` set), object layers a group of the templates they place.
//  - text rows: `rows` are text rows, top row first; each character of `legend` stands for the
//    tile set frame at its position ("#=^" → '#' frame 0, '=' frame 1, '^' frame 2); spaces and
//    '.' are empty cells. Cells whose character is in `solidTiles` collide.
// The object's position is the map's top-left corner; a cell is `cellSize` world units. Solid
// cells get a child "Colliders" (on the map's layer) holding as few box colliders as cover
// them. With a `parallax` factor below 1 the tiles lag behind the camera (backgrounds): they
// sit as placed while the camera's centre is at `parallaxOrigin` (from the object's position).
class TileMap : public Component {
 public:
  ENGINE_CLASS(TileMap, Component)

  const TiledMap* map = nullptr;
  std::string layer;  // with a map: the tile or image layer this component draws
  const SpriteSheet* tileset = nullptr;
  std::string legend;
  std::vector<std::string> rows;
  std::string solidTiles;
  float cellSize = 1;  // world units per cell
  Color color = Color::White();
  SortingLayer sortingLayer;
  int sortingOrder = 0;
  Vec2 parallax{1, 1};
  Vec2 parallaxOrigin;

  int Columns() const { return columns_; }
  int Rows() const { return rowCount_; }
  // The tile set frame of a cell, -1 for empty cells and cells outside the map.
  int TileAt(int column, int row) const;
  void SetTile(int column, int row, int frame);
  bool SolidAt(int column, int row) const;
  // World centre of a cell, and the cell under a world point (false outside the map).
  Vec2 CellCenter(int column, int row) const;
  bool CellAt(Vec2 world, int& column, int& row) const;
  // The world point where the map's top-left corner is drawn with this camera centre.
  Vec2 DrawOrigin(Vec2 cameraCenter) const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // A map's root makes the objects of its layers.
  void BuildFromData(ObjectFactory& factory, LoadContext& ctx);

 private:
  struct Cell {
    int16_t frame = -1;
    uint8_t sheet = 0;  // index into sheets_
    bool flipX = false, flipY = false;
    bool solid = false;
  };
  // Turns the rows or the map layer into cells; problems are reported and the cells left empty.
  void BuildCells();
  void BuildTextCells();
  void BuildMapCells();
  // Covers the solid cells with few boxes.
  void BuildColliders();
  void BuildLayerObject(ObjectFactory& factory, LoadContext& ctx, size_t layerIndex);
  void BuildMapObjects(ObjectFactory& factory, LoadContext& ctx, size_t layerIndex, GameObject& group);

  std::vector<Cell> cells_;
  std::vector<const SpriteSheet*> sheets_;
  const SpriteSheet* image_ = nullptr;  // an image layer's picture
  bool repeatX_ = false, repeatY_ = false;
  Vec2 imageSize_;  // world units
  int columns_ = 0, rowCount_ = 0;
  int renderSlot_ = -1;
  friend class RenderWorld;
};

}  // namespace engine
