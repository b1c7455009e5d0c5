/*
 * Builds a tile set from Tiled JSON, either from a file of its own through LoadAsset or from an
 * object embedded in a map, which calls Read directly. Read checks the sizes first, then gets the
 * sheet of frames, settles how many tiles count, and finally marks the solid ones. Each step needs
 * the result of the one before. As with maps, any error added during the read gives nullptr
 * instead of a partial set.
 */
#include "engine/render/TiledTileset.h"

#include "engine/core/JsonFile.h"

namespace engine {

std::unique_ptr<TiledTileset> TiledTileset::LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                      LoadContext& ctx) {
  auto json = ReadJsonFile(file, ctx);
  if (!json) return nullptr;
  // Paths inside the set are relative to the set's own folder; an embedded set gets the map's
  // folder instead.
  return Read(*json, TiledFolderOf(path), ctx);
}

std::unique_ptr<TiledTileset> TiledTileset::Read(const nlohmann::json& j, const std::string& dir, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error(Expected("a Tiled tile set", j));
    return nullptr;
  }
  const int before = ctx.ErrorCount();
  auto set = std::make_unique<TiledTileset>();
  ReadTiledInt(j, "tilewidth", set->tileWidth_, ctx, 1);
  ReadTiledInt(j, "tileheight", set->tileHeight_, ctx, 1);
  int margin = 0, spacing = 0;
  // Optional, with 0 when absent, but a value that is present must be a whole number from 0.
  if (j.contains("margin")) ReadTiledInt(j, "margin", margin, ctx);
  if (j.contains("spacing")) ReadTiledInt(j, "spacing", spacing, ctx);
  if (j.contains("source")) ctx.ErrorAt("source", "a tile set file cannot refer to another tile set");
  auto image = j.find("image");
  if (image == j.end() || !image->is_string()) {
    ctx.Error("expected \"image\": a tile set made of one image (a collection of separate images is not supported)");
    return nullptr;
  }
  // Stops before the image is touched, so the tile size used to cut it is known to be at least 1.
  if (ctx.ErrorCount() != before) return nullptr;

  {
    LoadContext::Scope imageScope(ctx, "image");
    auto resolved = ResolveTiledPath(dir, image->get<std::string>());
    if (!resolved) {
      ctx.Error("the image \"" + image->get<std::string>() + "\" is outside the content folder");
      return nullptr;
    }
    set->image_ = *resolved;
    std::error_code ec;
    const std::filesystem::path file = Assets::Resolve(set->image_);
    if (!std::filesystem::is_regular_file(file, ec)) {
      ctx.Error("missing image \"" + set->image_ + "\"");
      return nullptr;
    }
    if (file.extension() == ".txt") {
      set->sheet_ = Assets::Get<SpriteSheet>(set->image_, &ctx);
      if (!set->sheet_) return nullptr;
      // A .txt sheet brings its own frame size, which cannot be recut, so it has to equal the tile
      // size. Margin and spacing play no part in this case.
      if (set->sheet_->Width() != set->tileWidth_ || set->sheet_->Height() != set->tileHeight_) {
        ctx.Error("the frames of \"" + set->image_ + "\" are " + std::to_string(set->sheet_->Width()) + "x" +
                  std::to_string(set->sheet_->Height()) + " pixels, the tiles " + std::to_string(set->tileWidth_) +
                  "x" + std::to_string(set->tileHeight_));
        return nullptr;
      }
    } else {
      set->ownSheet_ = SpriteSheet::LoadImageGrid(file, set->tileWidth_, set->tileHeight_, margin, spacing,
                                                  static_cast<float>(set->tileWidth_), {0.5f, 0.5f}, ctx);
      // sheet_ is what gets used in both cases; ownSheet_ is filled only when the set cut the
      // image itself and must keep the result alive.
      set->sheet_ = set->ownSheet_.get();
      if (!set->sheet_) return nullptr;
    }
  }
  set->tileCount_ = set->sheet_->FrameCount();
  // The count can lower the number of frames but not raise it: for an image of 100 frames, 96
  // gives 96 tiles and 120 leaves 100.
  if (auto count = j.find("tilecount");
      count != j.end() && count->is_number_integer() && count->get<int>() < set->tileCount_)
    set->tileCount_ = std::max(0, count->get<int>());  // Tiled's count leaves out unused frames at the end
  // Sized after the count is final, because the ids below are checked against tileCount_ before
  // they index this list. Tiles not listed stay not solid.
  set->solid_.assign(set->tileCount_, false);
  set->properties_ = ReadTiledProperties(j, ctx);

  if (auto tiles = j.find("tiles"); tiles != j.end()) {
    LoadContext::Scope scope(ctx, "tiles");
    if (!tiles->is_array()) {
      ctx.Error(Expected("a list of tiles", *tiles));
    } else {
      for (size_t i = 0; i < tiles->size(); ++i) {
        LoadContext::Scope item(ctx, i);
        const auto& tile = (*tiles)[i];
        int id = -1;
        // An id counts from 0 within this set, unlike the global ids in a map's layers.
        if (!tile.is_object() || !ReadTiledInt(tile, "id", id, ctx)) continue;
        if (id >= set->tileCount_) {
          ctx.ErrorAt("id", "tile " + std::to_string(id) + " is not in the image, which has " +
                                std::to_string(set->tileCount_) + " tiles");
          continue;
        }
        if (tile.contains("animation")) ctx.ErrorAt("animation", "animated tiles are not supported");
        for (const TiledProperty& p : ReadTiledProperties(tile, ctx)) {
          // Other tile properties are passed over without an error, whereas a layer's unknown
          // properties are reported.
          if (p.name != "solid") continue;
          LoadContext::Scope at(ctx, LoadContext::At{p.pointer});
          if (!p.value.is_boolean()) ctx.ErrorAt("value", "\"solid\" is a bool property");
          else set->solid_[id] = p.value.get<bool>();
        }
      }
    }
  }
  // Catches errors from the properties and tiles, which were reported without stopping so that all
  // of them show up in one load.
  if (ctx.ErrorCount() != before) return nullptr;
  return set;
}

}  // namespace engine
