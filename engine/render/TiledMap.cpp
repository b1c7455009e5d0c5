/*
 * Turns a Tiled map's JSON into a TiledMap and answers lookups of tiles, layers and objects on the
 * result. LoadAsset parses the file and hands it to a Reader, which fills the map in a fixed
 * order: sizes, tile sets, layers, then object names. Each stage relies on the ones before it,
 * since tile ids are checked against the tile sets and names can be made up only when all layers
 * are known. Reading goes on after most errors so that one load reports many of them, but any
 * error added on the way makes the load return nullptr.
 */
#include "engine/render/TiledMap.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/JsonFile.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
namespace {

// The top four bits of a global tile id are flags and the rest is the id: 0x80000005 is tile 5
// flipped along x.
constexpr uint32_t kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipDiagonal = 0x20000000u, kRotatedHex = 0x10000000u;
constexpr uint32_t kFlags = kFlipX | kFlipY | kFlipDiagonal | kRotatedHex;

// Where group layers put their children: offsets add up, parallax factors and opacity multiply,
// and a hidden group hides everything in it.
struct Inherited {
  Vec2 offset;
  Vec2 parallax{1, 1};
  float opacity = 1;
  bool visible = true;
};

// A value that is missing or not a number gives the fallback without an error, unlike
// ReadTiledInt.
float Number(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// Reads one map file into a TiledMap, reporting into ctx.
class TiledMap::Reader {
 public:
  Reader(TiledMap& map, const std::string& path, LoadContext& ctx) : map_(map), dir_(TiledFolderOf(path)), ctx_(ctx) {}

  bool Read(const nlohmann::json& j) {
    if (!j.is_object()) {
      ctx_.Error(Expected("a Tiled map", j));
      return false;
    }
    // Success is judged by the errors added from here on, so those already in ctx do not fail this
    // map.
    const int before = ctx_.ErrorCount();
    if (j.value("orientation", std::string("orthogonal")) != "orthogonal")
      ctx_.ErrorAt("orientation", "only orthogonal maps are supported");
    if (j.value("infinite", false))
      ctx_.ErrorAt("infinite", "infinite maps are not supported: untick \"Infinite\" in the map's properties");
    ReadTiledInt(j, "width", map_.width_, ctx_, 1);
    ReadTiledInt(j, "height", map_.height_, ctx_, 1);
    ReadTiledInt(j, "tilewidth", map_.tileWidth_, ctx_, 1);
    ReadTiledInt(j, "tileheight", map_.tileHeight_, ctx_, 1);
    map_.parallaxOrigin_ = {Number(j, "parallaxoriginx", 0), Number(j, "parallaxoriginy", 0)};
    // The header's errors are gathered first and stop the load together; past this point the map
    // and tile sizes are at least 1.
    if (ctx_.ErrorCount() != before) return false;
    // Must come before the layers, because ReadTiles looks up each tile id with TileOf.
    ReadTilesets(j);
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array()) {
      ctx_.Error("expected \"layers\": the map's list of layers");
      return false;
    }
    LoadContext::Scope scope(ctx_, "layers");
    ReadLayers(*layers, Inherited{});
    // Waits for all layers, group children included, because object names are unique across the
    // whole map.
    NameObjects();
    return ctx_.ErrorCount() == before;
  }

 private:
  void ReadTilesets(const nlohmann::json& j) {
    auto list = j.find("tilesets");
    if (list == j.end()) return;
    LoadContext::Scope scope(ctx_, "tilesets");
    if (!list->is_array()) return ctx_.Error(Expected("a list of tile sets", *list));
    for (size_t i = 0; i < list->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const auto& t = (*list)[i];
      int firstGid = 0;
      // Ids start at 1 because 0 marks an empty cell.
      if (!t.is_object() || !ReadTiledInt(t, "firstgid", firstGid, ctx_, 1)) continue;
      TilesetUse use;
      use.firstGid = static_cast<uint32_t>(firstGid);
      if (auto source = t.find("source"); source != t.end()) {
        LoadContext::Scope s(ctx_, "source");
        auto resolved = source->is_string() ? ResolveTiledPath(dir_, source->get<std::string>()) : std::nullopt;
        if (!resolved) {
          ctx_.Error("expected the path of a .tsj tile set inside the content folder, got " + source->dump());
          continue;
        }
        if (!resolved->ends_with(".tsj") && !resolved->ends_with(".json")) {
          ctx_.Error("the tile set \"" + *resolved + "\" is not saved as JSON (.tsj)");
          continue;
        }
        use.set = Assets::Get<TiledTileset>(*resolved, &ctx_);
      } else {
        // The map owns an embedded set through `embedded`, and `set` points at the same object.
        // Moving or sorting the entries moves the unique_ptr and not the tile set, so the pointer
        // stays good.
        use.embedded = TiledTileset::Read(t, dir_, ctx_);
        use.set = use.embedded.get();
      }
      // TileOf uses `set` without a null check, so a tile set that failed to load must not get
      // into the list.
      if (use.set) map_.tilesets_.push_back(std::move(use));
    }
    // TileOf walks the list from the end and takes the first set that starts at or below the id,
    // which is right only in ascending order.
    std::sort(map_.tilesets_.begin(), map_.tilesets_.end(),
              [](const TilesetUse& a, const TilesetUse& b) { return a.firstGid < b.firstGid; });
  }

  // Calls itself for groups and appends to the one flat list, so layers keep their depth-first
  // order in the file.
  void ReadLayers(const nlohmann::json& list, const Inherited& parent) {
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const auto& l = list[i];
      if (!l.is_object() || !l.contains("type") || !l["type"].is_string()) {
        ctx_.Error("expected a layer with a \"type\"");
        continue;
      }
      // A copy for each layer, so siblings do not affect each other. A group at offset 10 with
      // opacity 0.5 holding a layer at offset 5 with opacity 0.5 gives that layer offset 15 and
      // opacity 0.25.
      Inherited here = parent;
      here.offset = here.offset + Vec2{Number(l, "offsetx", 0), Number(l, "offsety", 0)};
      here.parallax = {here.parallax.x * Number(l, "parallaxx", 1), here.parallax.y * Number(l, "parallaxy", 1)};
      here.opacity *= Number(l, "opacity", 1);
      here.visible = here.visible && l.value("visible", true);
      const std::string type = l["type"].get<std::string>();
      // A group makes no Layer of its own: its name is not checked and its properties are not
      // read, only its children and what they inherit.
      if (type == "group") {
        auto children = l.find("layers");
        if (children == l.end() || !children->is_array()) {
          ctx_.Error("expected \"layers\": the group's list of layers");
          continue;
        }
        LoadContext::Scope scope(ctx_, "layers");
        ReadLayers(*children, here);
        continue;
      }
      Layer layer;
      layer.pointer = ctx_.Pointer();
      layer.name = l.value("name", std::string());
      layer.visible = here.visible;
      layer.offset = here.offset;
      layer.parallax = here.parallax;
      // The index this layer will get in layers_, so later layers get higher numbers. Set before
      // the properties are read, since "sortingOrder" may replace it.
      layer.sortingOrder = static_cast<int>(map_.layers_.size());
      if (auto tint = l.find("tintcolor"); tint != l.end()) {
        auto color = tint->is_string() ? ParseTiledColor(tint->get<std::string>()) : std::nullopt;
        if (!color) ctx_.ErrorAt("tintcolor", "expected a colour \"#RRGGBB\" or \"#AARRGGBB\"");
        else layer.tint = *color;
      }
      // Has to follow the tint, which replaces the whole colour with its alpha: "#80FFFFFF" at
      // opacity 0.5 ends with alpha 0.25.
      layer.tint.a *= here.opacity;
      if (!CheckLayerName(layer.name)) continue;
      // Before the layer's content, because ReadImage combines its own repeat flags with those set
      // by the properties.
      ReadLayerProperties(l, layer);
      if (type == "tilelayer") {
        layer.kind = LayerKind::Tiles;
        ReadTiles(l, layer);
      } else if (type == "imagelayer") {
        layer.kind = LayerKind::Image;
        ReadImage(l, layer);
      } else if (type == "objectgroup") {
        layer.kind = LayerKind::Objects;
        ReadObjects(l, layer);
      } else {
        ctx_.ErrorAt("type", "unknown layer type \"" + type + "\"");
        continue;
      }
      // Also reached when the layer's content had errors; Read then fails the whole map through
      // the error count.
      map_.layers_.push_back(std::move(layer));
    }
  }

  // Layers become objects named after them, so their names must make unambiguous paths.
  bool CheckLayerName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
      ctx_.ErrorAt("name", "a layer needs a name without '/'; got \"" + name + "\"");
      return false;
    }
    // The set is shared by all levels, so two layers in different groups cannot have the same name
    // either.
    if (!layerNames_.insert(name).second) {
      ctx_.ErrorAt("name", "two layers are named \"" + name + "\"");
      return false;
    }
    return true;
  }

  void ReadLayerProperties(const nlohmann::json& l, Layer& layer) {
    for (const TiledProperty& p : ReadTiledProperties(l, ctx_)) {
      // Goes back to the pointer saved with the property, so the errors below name the property's
      // own "value" or "name".
      LoadContext::Scope at(ctx_, LoadContext::At{p.pointer});
      if (p.name == "sortingLayer") {
        // A negative order means the name is not a known sorting layer, which is why LoadAsset
        // loads the project's layers before reading.
        if (!p.value.is_string() || SortingLayers::Order(FindName(p.value.get<std::string>())) < 0)
          ctx_.ErrorAt("value", "expected a sorting layer of render.json, got " + p.value.dump());
        else layer.sortingLayer = p.value.get<std::string>();
      } else if (p.name == "sortingOrder") {
        if (!p.value.is_number_integer()) ctx_.ErrorAt("value", "\"sortingOrder\" is an int property");
        else layer.sortingOrder = p.value.get<int>();
      } else if (p.name == "solid") {
        if (!p.value.is_boolean()) ctx_.ErrorAt("value", "\"solid\" is a bool property");
        else layer.solid = p.value.get<bool>();
      } else if (p.name == "repeatX" || p.name == "repeatY") {
        // Tiled before 1.9 cannot repeat an image layer itself; the property says it instead.
        if (!p.value.is_boolean()) ctx_.ErrorAt("value", "\"" + p.name + "\" is a bool property");
        else (p.name == "repeatX" ? layer.repeatX : layer.repeatY) = p.value.get<bool>();
      } else if (p.name != "sheet") {
        // "sheet" is accepted and has no effect here; other names are errors, so a misspelled
        // property does not go unnoticed.
        ctx_.ErrorAt("name", "unknown layer property \"" + p.name +
                                 "\" (sortingLayer, sortingOrder, solid, repeatX, repeatY, sheet)");
      }
    }
  }

  void ReadTiles(const nlohmann::json& l, Layer& layer) {
    if (l.contains("chunks")) return ctx_.ErrorAt("chunks", "infinite maps are not supported");
    if (l.value("encoding", std::string("csv")) != "csv")
      return ctx_.ErrorAt("encoding",
                          "tile data must be CSV: set \"Tile Layer Format\" to CSV in the map's properties");
    if (!ReadTiledInt(l, "width", layer.width, ctx_, 1) || !ReadTiledInt(l, "height", layer.height, ctx_, 1)) return;
    auto data = l.find("data");
    // Widened before multiplying: each side may be as large as 2^24, and their product would
    // overflow an int.
    const size_t cells = static_cast<size_t>(layer.width) * layer.height;
    if (data == l.end() || !data->is_array() || data->size() != cells)
      return ctx_.ErrorAt("data", "expected " + std::to_string(cells) + " tile ids (" + std::to_string(layer.width) +
                                      "x" + std::to_string(layer.height) + ")");
    LoadContext::Scope scope(ctx_, "data");
    // The cells start at 0, the empty cell, and a bad cell stays that way.
    layer.gids.resize(cells);
    int bad = 0;
    for (size_t i = 0; i < cells; ++i) {
      const auto& v = (*data)[i];
      // Negative numbers and fractions are not unsigned in the parsed JSON, and the limit keeps
      // the conversion to 32 bits from cutting a larger number short.
      if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xffffffffu) {
        if (bad++ == 0) ctx_.ErrorAt(std::to_string(i), "expected a tile id, got " + v.dump());
        continue;
      }
      uint32_t gid = v.get<uint32_t>();
      std::string problem;
      // TileOf ignores these two flags, so a tile carrying them has to be refused here or it would
      // be drawn unrotated.
      if (gid & (kFlipDiagonal | kRotatedHex)) problem = "rotated tiles are not supported (flips are)";
      else if ((gid & ~kFlags) != 0 && !map_.TileOf(gid).sheet)
        problem = "tile id " + std::to_string(gid & ~kFlags) + " is in no tile set of the map";
      if (!problem.empty()) {
        // Only the first bad cell gets its own line. Five bad cells give that line and then "4
        // more bad cells", which keeps a missing tile set from flooding the log.
        if (bad++ == 0) ctx_.ErrorAt(std::to_string(i), problem);
        continue;
      }
      layer.gids[i] = gid;
    }
    if (bad > 1) ctx_.Error(std::to_string(bad - 1) + " more bad cells in this layer");
  }

  void ReadImage(const nlohmann::json& l, Layer& layer) {
    // Either source can turn repetition on, and neither can turn off what the other has set.
    layer.repeatX = layer.repeatX || l.value("repeatx", false);
    layer.repeatY = layer.repeatY || l.value("repeaty", false);
    const std::string image = l.value("image", std::string());
    // A layer without a picture is allowed; its image stays nullptr.
    if (image.empty()) return;
    LoadContext::Scope scope(ctx_, "image");
    auto resolved = ResolveTiledPath(dir_, image);
    if (!resolved) return ctx_.Error("the image \"" + image + "\" is outside the content folder");
    std::error_code ec;
    const auto file = Assets::Resolve(*resolved);
    if (!std::filesystem::is_regular_file(file, ec)) return ctx_.Error("missing image \"" + *resolved + "\"");
    // A .txt file is a sprite sheet of its own and comes from Assets, so the map does not own it.
    if (file.extension() == ".txt") {
      layer.image = Assets::Get<SpriteSheet>(*resolved, &ctx_);
      return;
    }
    int w = 0, h = 0;
    if (!SpriteSheet::ImageSize(file, w, h)) return ctx_.Error("\"" + *resolved + "\" is not a PNG image");
    // The cell is as large as the picture, with no margin or spacing, so the grid has a single
    // frame.
    auto sheet = SpriteSheet::LoadImageGrid(file, w, h, 0, 0, static_cast<float>(map_.tileWidth_), {0, 1}, ctx_);
    if (!sheet) return;
    // Taken before the move. images_ keeps the sheet alive as long as the map, and moving its
    // unique_ptr leaves the address unchanged.
    layer.image = sheet.get();
    map_.images_.push_back(std::move(sheet));
  }

  void ReadObjects(const nlohmann::json& l, Layer& layer) {
    auto list = l.find("objects");
    if (list == l.end()) return;
    LoadContext::Scope scope(ctx_, "objects");
    if (!list->is_array()) return ctx_.Error(Expected("a list of objects", *list));
    for (size_t i = 0; i < list->size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const auto& o = (*list)[i];
      if (!o.is_object()) {
        ctx_.Error(Expected("an object", o));
        continue;
      }
      Object object;
      object.pointer = ctx_.Pointer();
      if (!ReadTiledInt(o, "id", object.id, ctx_, 1)) continue;
      object.name = o.value("name", std::string());
      // Both report their own reason, so the object is dropped here without another message.
      if (!ReadShape(o, object) || !ReadTemplate(o, object)) continue;
      object.rotation = Number(o, "rotation", 0);
      // Ids are unique across all layers, which lets FindObject stop at its first match.
      if (!objectIds_.insert(object.id).second)
        ctx_.ErrorAt("id", "two objects have the id " + std::to_string(object.id));
      layer.objects.push_back(std::move(object));
    }
  }

  // Sets position, size and area. A rectangle at (32, 16) of 64 by 32 gets the centre (64, 32) and
  // is an area; a tile object at (32, 64) that is 16 wide gets (40, 64) and is not.
  bool ReadShape(const nlohmann::json& o, Object& object) {
    for (const char* shape : {"polygon", "polyline", "text"})
      if (o.contains(shape)) {
        ctx_.ErrorAt(shape, std::string("a ") + shape + " object cannot place a template: use a point or a rectangle");
        return false;
      }
    const Vec2 at{Number(o, "x", 0), Number(o, "y", 0)};
    object.size = {Number(o, "width", 0), Number(o, "height", 0)};
    if (o.value("point", false)) {
      object.position = at;
      object.size = {};
    } else if (o.contains("gid")) {
      object.position = {at.x + object.size.x * 0.5f, at.y};  // a tile object stands on its bottom edge
    } else {
      object.position = at + object.size * 0.5f;
      // A shape without width or height is treated as a placement and gives no collider size.
      object.area = object.size.x > 0 && object.size.y > 0;
    }
    return true;
  }

  // The template comes from the property "template" (a path), else from the object's type:
  // "economy/moneda" is templates/economy/moneda.json.
  bool ReadTemplate(const nlohmann::json& o, Object& object) {
    if (o.contains("template"))
      ctx_.ErrorAt("template", "Tiled object templates (.tx) are not supported: give the object a type instead");
    for (TiledProperty& p : ReadTiledProperties(o, ctx_)) {
      if (p.name != "template") {
        object.properties.push_back(std::move(p));
        continue;
      }
      LoadContext::Scope at(ctx_, LoadContext::At{p.pointer});
      LoadContext::Scope value(ctx_, "value");
      if (!p.value.is_string()) {
        ctx_.Error("\"template\" is the path of a template");
        return false;
      }
      std::string path = p.value.get<std::string>();
      // A "file" property is relative to the map's folder: in "maps", "../templates/a.json" means
      // "templates/a.json". A value of another type is taken as content-relative already.
      if (p.type == "file") {
        auto resolved = ResolveTiledPath(dir_, path);
        if (!resolved) {
          ctx_.Error("the template \"" + path + "\" is outside the content folder");
          return false;
        }
        path = *resolved;
      }
      return UseTemplate(path, object);
    }
    std::string type = o.value("type", std::string());
    if (type.empty()) type = o.value("class", std::string());
    // Used only to place errors: they point at "class" when that is the one key the object has.
    const char* key = o.contains("class") && !o.contains("type") ? "class" : "type";
    LoadContext::Scope scope(ctx_, key);
    if (type.empty()) {
      ctx_.Error(
          "the object places no template: give it a type (\"economy/moneda\" for templates/economy/moneda.json)");
      return false;
    }
    // A type ending in .json is used as the path itself, without the added folder and extension.
    return UseTemplate(type.ends_with(".json") ? type : "templates/" + type + ".json", object);
  }

  // Loads the template right away, so problems inside it are reported along with the map that uses
  // it. On false the caller drops the object.
  bool UseTemplate(const std::string& path, Object& object) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Assets::Resolve(path), ec)) {
      ctx_.Error("no template \"" + path + "\"");
      return false;
    }
    object.templatePath = path;
    return Assets::Get<ObjectTemplate>(path, &ctx_) != nullptr;
  }

  // Names as written must be unique in the map: each is an object's collected-object flag.
  // An object without a name takes its template's, numbered as copies are ("Moneda",
  // "Moneda (1)", ...) in the order of the layers, skipping the names already taken.
  void NameObjects() {
    // All written names are claimed before any is made up; otherwise an unnamed object could take
    // a name that a later object has in the file.
    std::unordered_set<std::string> taken;
    for (Layer& layer : map_.layers_)
      for (Object& o : layer.objects) {
        if (o.name.empty()) continue;
        LoadContext::Scope at(ctx_, LoadContext::At{o.pointer});
        if (o.name.find('/') != std::string::npos) ctx_.ErrorAt("name", "an object name cannot contain '/'");
        else if (!taken.insert(o.name).second)
          ctx_.ErrorAt("name", "two objects of the map are named \"" + o.name + "\"");
      }
    std::unordered_map<std::string, int> next;
    for (Layer& layer : map_.layers_)
      for (Object& o : layer.objects) {
        if (!o.name.empty()) continue;
        const ObjectTemplate* t = Assets::Get<ObjectTemplate>(o.templatePath);
        const std::string base = t ? t->Spec().value("name", std::string("GameObject")) : "GameObject";
        // A reference, so the next object with the same base resumes at the last number tried. If
        // "Moneda (1)" is written in the map, three unnamed coins become "Moneda", "Moneda (2)"
        // and "Moneda (3)".
        int& n = next[base];
        for (;; ++n) {
          std::string candidate = n == 0 ? base : base + " (" + std::to_string(n) + ")";
          if (taken.insert(candidate).second) {
            o.name = std::move(candidate);
            break;
          }
        }
      }
  }

  TiledMap& map_;
  std::string dir_;
  LoadContext& ctx_;
  // Both sets cover the whole map, so one Reader must read only one map.
  std::unordered_set<std::string> layerNames_;
  std::unordered_set<int> objectIds_;
};

std::unique_ptr<TiledMap> TiledMap::LoadAsset(const std::string& path, const std::filesystem::path& file,
                                              LoadContext& ctx) {
  auto json = ReadJsonFile(file, ctx);
  if (!json) return nullptr;
  // Must run before the Reader, which checks each "sortingLayer" property against these layers.
  SortingLayers::LoadProjectLayers();
  auto map = std::make_unique<TiledMap>();
  // A partly filled map is thrown away here, so callers get a complete map or nullptr.
  if (!Reader(*map, path, ctx).Read(*json)) return nullptr;
  return map;
}

// An empty cell and an id that belongs to no set both give a Tile without a sheet, which ReadTiles
// uses to detect unknown ids.
TiledMap::Tile TiledMap::TileOf(uint32_t gid) const {
  Tile tile;
  const uint32_t id = gid & ~kFlags;
  if (id == 0) return tile;
  // Finds the last set starting at or below the id. With sets starting at 1 and 101, id 105 is
  // frame 4 of the second.
  for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it) {
    if (it->firstGid > id) continue;
    const int local = static_cast<int>(id - it->firstGid);
    // An id in the gap after a set's last tile is empty: if the set at 1 has 10 tiles and the next
    // starts at 101, id 50 gives local 49 and no tile.
    if (local >= it->set->TileCount()) return tile;
    tile.sheet = &it->set->Sheet();
    tile.frame = local;
    tile.flipX = (gid & kFlipX) != 0;
    tile.flipY = (gid & kFlipY) != 0;
    tile.solid = it->set->Solid(local);
    return tile;
  }
  return tile;
}

const TiledMap::Layer* TiledMap::FindLayer(std::string_view name) const {
  for (const Layer& l : layers_)
    if (l.name == name) return &l;
  return nullptr;
}

// `layer` is written only when the object is found; the pointers lead into the map and are valid
// while it lives.
const TiledMap::Object* TiledMap::FindObject(int id, const Layer** layer) const {
  for (const Layer& l : layers_)
    for (const Object& o : l.objects)
      if (o.id == id) {
        if (layer) *layer = &l;
        return &o;
      }
  return nullptr;
}

namespace {
// The variable exists so that its initializer runs the registration during static initialization.
// Checking a file means loading it as an asset, with its errors going to ctx.
const bool kMapContent [[maybe_unused]] =
    RegisterContentKind("maps", {".tmj", ".tsj"}, [](const std::string& path, LoadContext& ctx) {
      if (path.ends_with(".tsj")) Assets::Get<TiledTileset>(path, &ctx);
      else Assets::Get<TiledMap>(path, &ctx);
    });
}  // namespace

}  // namespace engine
