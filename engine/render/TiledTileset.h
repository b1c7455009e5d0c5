#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/TiledFormat.h"
#include "engine/scene/Assets.h"

namespace engine {

// A tile set in the Tiled map editor's JSON format (a .tsj file, or one written inside a map):
// a grid of tiles cut from one image, a PNG (`margin` and `spacing` as Tiled has them) or one of
// our text sprite sheets (docs/sprite-format.md, one frame a tile). A tile collides when its
// bool property "solid" is true.
class TiledTileset : public AssetBase {
 public:
  static std::unique_ptr<TiledTileset> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                 LoadContext& ctx);
  // Reads a tile set description; paths in it start from the content folder `dir`.
  static std::unique_ptr<TiledTileset> Read(const nlohmann::json& j, const std::string& dir, LoadContext& ctx);

  const SpriteSheet& Sheet() const { return *sheet_; }
  int TileCount() const { return tileCount_; }
  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  bool Solid(int tile) const { return tile >= 0 && tile < tileCount_ && solid_[tile]; }
  // The content path of the image the tiles are cut from.
  const std::string& Image() const { return image_; }
  const std::vector<TiledProperty>& Properties() const { return properties_; }

 private:
  std::unique_ptr<SpriteSheet> ownSheet_;
  const SpriteSheet* sheet_ = nullptr;
  std::string image_;
  int tileCount_ = 0, tileWidth_ = 0, tileHeight_ = 0;
  std::vector<bool> solid_;
  std::vector<TiledProperty> properties_;
};

}  // namespace engine
