#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/TiledFormat.h"
#include "engine/render/TiledTileset.h"
#include "engine/scene/Assets.h"

namespace engine {

// A level map in the Tiled map editor's JSON format (.tmj): orthogonal, fixed size, layers
// with CSV tile data, tile sets in .tsj files (or written inside the map). Tile layers draw
// tiles and collide where a tile is solid; image layers draw one picture, repeated if asked;
// object layers place templates; group layers are flattened into their layers. Every problem
// is one error line with the file and the JSON pointer of the bad value.
class TiledMap : public AssetBase {
 public:
  static std::unique_ptr<TiledMap> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                             LoadContext& ctx);

  enum class LayerKind { Tiles, Image, Objects };

  // An object of an object layer: the template it places and where.
  struct Object {
    int id = 0;
    std::string name;          // as written, or made from the template's name when empty
    std::string templatePath;  // content-relative
    std::string pointer;
    Vec2 position;                          // pixels from the map's top-left corner: the point, or the shape's centre
    Vec2 size;                              // pixels; zero for a point
    bool area = false;                      // a rectangle or ellipse: its size is the template's box collider
    float rotation = 0;                     // degrees, clockwise as Tiled turns
    std::vector<TiledProperty> properties;  // the field changes ("Type.field" or "Path#Type.field")
  };

  struct Layer {
    LayerKind kind = LayerKind::Tiles;
    std::string name;
    std::string pointer;
    bool visible = true;
    Color tint = Color::White();  // tint colour times opacity
    Vec2 offset;                  // pixels
    Vec2 parallax{1, 1};
    std::string sortingLayer;   // property "sortingLayer"; empty: "Default"
    int sortingOrder = 0;       // property "sortingOrder"; by default the layer's place in the map
    std::optional<bool> solid;  // property "solid": every tile collides (true) or none (false)
    // Tiles: width × height global tile ids, row by row from the top; 0 is an empty cell.
    int width = 0, height = 0;
    std::vector<uint32_t> gids;
    // Image: one picture (nullptr for a layer without one), repeated along x and/or y.
    const SpriteSheet* image = nullptr;
    bool repeatX = false, repeatY = false;
    std::vector<Object> objects;
  };

  // What a global tile id stands for; `sheet` is nullptr for an empty cell.
  struct Tile {
    const SpriteSheet* sheet = nullptr;
    int frame = 0;
    bool flipX = false, flipY = false;
    bool solid = false;
  };
  Tile TileOf(uint32_t gid) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  // Pixels from the map's top-left corner where every parallax layer sits as placed.
  Vec2 ParallaxOrigin() const { return parallaxOrigin_; }
  const std::vector<Layer>& Layers() const { return layers_; }
  const Layer* FindLayer(std::string_view name) const;
  // The layer and object of an object id, or nullptr.
  const Object* FindObject(int id, const Layer** layer = nullptr) const;

 private:
  struct TilesetUse {
    uint32_t firstGid = 1;
    const TiledTileset* set = nullptr;
    std::unique_ptr<TiledTileset> embedded;
  };
  class Reader;
  friend class Reader;

  int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
  Vec2 parallaxOrigin_;
  std::vector<TilesetUse> tilesets_;  // by first id
  std::vector<Layer> layers_;
  std::vector<std::unique_ptr<SpriteSheet>> images_;
};

}  // namespace engine
