/*
 * Turns a tile map's data into a grid of cells, box colliders and child objects. On a map's root,
 * BuildFromData makes the layers' objects through the factory, and a drawn layer's child carries a
 * TileMap with `layer` set. OnCreated fills cells_ from the text rows or the named layer, then
 * covers the solid cells with boxes. Grid rows and map pixels count downward while world y goes
 * up, so conversions between them flip y. Between OnEnabled and OnDisabled the component is listed
 * in the scene's RenderWorld.
 */
#include "engine/render/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TiledMap.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

void TileMap::Describe(ClassBuilder<TileMap>& c) {
  c.Field("map", &TileMap::map)
      .Field("layer", &TileMap::layer)
      .Field("tileset", &TileMap::tileset)
      .Field("legend", &TileMap::legend)
      .Field("rows", &TileMap::rows)
      .Field("solidTiles", &TileMap::solidTiles)
      .Field("cellSize", &TileMap::cellSize)
      .Field("color", &TileMap::color)
      .Field("sortingLayer", &TileMap::sortingLayer)
      .Field("sortingOrder", &TileMap::sortingOrder)
      .Field("parallax", &TileMap::parallax)
      .Field("parallaxOrigin", &TileMap::parallaxOrigin)
      .BuildsFromData(&TileMap::BuildFromData);
}

void TileMap::OnCreated() {
  // The cells come first: BuildColliders reads them through SolidAt.
  BuildCells();
  BuildColliders();
}
void TileMap::OnEnabled() { RenderWorld::Of(GetScene()).tileMaps.Add(this, renderSlot_); }
void TileMap::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->tileMaps.Remove(renderSlot_);
}

void TileMap::BuildCells() {
  // Everything is reset first, because BuildTextCells widens columns_ from its current value and
  // both builders append to sheets_.
  cells_.clear();
  sheets_.clear();
  image_ = nullptr;
  columns_ = rowCount_ = 0;
  if (map) BuildMapCells();
  else BuildTextCells();
}

void TileMap::BuildTextCells() {
  rowCount_ = static_cast<int>(rows.size());
  // The longest row sets the width; shorter rows keep empty cells (frame -1) at their right end.
  for (const std::string& r : rows) columns_ = std::max(columns_, static_cast<int>(r.size()));
  cells_.assign(static_cast<size_t>(columns_) * rows.size(), Cell{});
  // The tile set is entry 0, the index a Cell has by default, so text cells need not set `sheet`.
  sheets_.push_back(tileset);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char ch = rows[y][x];
      // Tested before the legend, so a space or '.' stays empty even if the legend contains it.
      if (ch == ' ' || ch == '.') continue;
      size_t frame = legend.find(ch);
      if (frame == std::string::npos) {
        Log::Error("TileMap " + Owner().Path() + ": row " + std::to_string(y) + " column " + std::to_string(x) +
                   ": character '" + ch + "' is not in the legend \"" + legend + "\"");
        continue;
      }
      // Without a tile set no frame can be checked: the cell keeps its legend position and can
      // still be solid.
      if (tileset && !tileset->HasFrame(static_cast<int>(frame))) {
        Log::Error("TileMap " + Owner().Path() + ": legend character '" + ch + "' stands for frame " +
                   std::to_string(frame) + ", but " + tileset->Path() + " has " +
                   std::to_string(tileset->FrameCount()) + " frames");
        continue;
      }
      Cell& cell = cells_[y * columns_ + x];
      cell.frame = static_cast<int16_t>(frame);
      cell.solid = solidTiles.find(ch) != std::string::npos;
    }
}

void TileMap::BuildMapCells() {
  if (layer.empty()) return;  // the map's root draws nothing itself
  const TiledMap::Layer* source = map->FindLayer(layer);
  if (!source || source->kind == TiledMap::LayerKind::Objects) {
    Log::Error("TileMap " + Owner().Path() + ": " + map->Path() + " has no tile or image layer \"" + layer + "\"");
    return;
  }
  // An image layer has no cells: columns_ and rowCount_ stay 0, so it gets no colliders either.
  // Its pixels scale like tiles: 320 pixels over 16-pixel tiles with cellSize 1 are 20 world
  // units.
  if (source->kind == TiledMap::LayerKind::Image) {
    image_ = source->image;
    repeatX_ = source->repeatX;
    repeatY_ = source->repeatY;
    if (image_)
      imageSize_ = {image_->Width() * cellSize / map->TileWidth(), image_->Height() * cellSize / map->TileHeight()};
    return;
  }
  columns_ = source->width;
  rowCount_ = source->height;
  cells_.assign(source->gids.size(), Cell{});
  for (size_t i = 0; i < source->gids.size(); ++i) {
    const TiledMap::Tile tile = map->TileOf(source->gids[i]);
    // A gid without a sheet leaves its cell empty.
    if (!tile.sheet) continue;
    // Each sheet is listed once, in order of first use, and cells refer to it by index. insert
    // returns a valid iterator even when the vector reallocates, so the subtraction below holds in
    // both cases.
    auto known = std::find(sheets_.begin(), sheets_.end(), tile.sheet);
    if (known == sheets_.end()) known = sheets_.insert(sheets_.end(), tile.sheet);
    Cell& cell = cells_[i];
    cell.frame = static_cast<int16_t>(tile.frame);
    cell.sheet = static_cast<uint8_t>(known - sheets_.begin());
    cell.flipX = tile.flipX;
    cell.flipY = tile.flipY;
    // A solid setting on the layer, true or false, overrides the tile's own.
    cell.solid = source->solid.value_or(tile.solid);
  }
}

namespace {

// A rectangle of cells: column, row, width, height.
struct CellBox {
  int x, y, w, h;
};

// Each row's solid runs, merged downward with runs of exactly the same span: floors stay whole
// (nothing for a walking character to catch on) and walls become single boxes.
template <class IsSolid>
std::vector<CellBox> CoverSolidCells(IsSolid solid, int columns, int rows) {
  struct Run {
    int x, w;
    bool used = false;
  };
  std::vector<std::vector<Run>> runs(rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      int w = 0;
      while (x + w < columns && solid(x + w, y)) ++w;
      if (w > 0) runs[y].push_back({x, w});
      // An empty cell gives w = 0; stepping by at least 1 keeps the scan moving.
      x += std::max(w, 1);
    }
  std::vector<CellBox> boxes;
  // Going from the top, each unused run starts a box and grows down. For the rows "##.#", "##.#",
  // "####" the boxes are (0,0,2,2), (3,0,1,2) and (0,2,4,1): the last row's run is wider, so it
  // joins neither box above.
  for (int y = 0; y < rows; ++y)
    for (Run& run : runs[y]) {
      if (run.used) continue;
      // Marks the matching run as used and returns true, so no later box covers it again. Runs in
      // a row never overlap, so at most one can match.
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
  // Without solid cells there is no "Colliders" child, and the physics module is not needed.
  if (std::none_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.solid && c.frame >= 0; })) return;
  // The collider class and its fields are found by name, so this code includes no physics header;
  // the values go in as JSON through the fields' readers.
  const ClassInfo* box = Registry::Find("BoxCollider");
  const FieldInfo* sizeField = box ? box->FindField("size") : nullptr;
  const FieldInfo* offsetField = box ? box->FindField("offset") : nullptr;
  if (!sizeField || !offsetField) {
    Log::Error("TileMap " + Owner().Path() + ": solid tiles need the physics module's BoxCollider");
    return;
  }
  Scene& scene = GetScene();
  // Built as a whole, so that each collider's hooks run once its size and offset are set.
  scene.BeginBuild();
  GameObject* holder = scene.CreateObject("Colliders", &Owner());
  holder->SetLayer(Owner().Layer());
  std::vector<std::string> errors;
  LoadContext ctx(Owner().Path(), &errors);
  auto solid = [this](int x, int y) { return SolidAt(x, y); };
  // Boxes are in cells from the top-left corner, offsets in world units to the box's centre. Box
  // (3,0,1,2) with cellSize 1 gets size [1, 2] and offset [3.5, -1].
  for (const CellBox& b : CoverSolidCells(solid, columns_, rowCount_)) {
    Component* collider = holder->AddComponent(*box);
    sizeField->read(*collider, Json::array({b.w * cellSize, b.h * cellSize}), ctx);
    offsetField->read(*collider, Json::array({(b.x + b.w * 0.5f) * cellSize, -(b.y + b.h * 0.5f) * cellSize}), ctx);
  }
  scene.EndBuild();
  // Problems from reading the fields were collected in `errors` and are logged once the build has
  // ended.
  for (const std::string& e : errors) Log::Error(e);
}

namespace {

// A property of a placed object as the value of a field. Strings that start with '[' or '{'
// are JSON (vectors, lists, event hooks); files are relative to the map; an object is the
// path of another object of the map, from the map's root.
std::optional<Json> FieldValue(const TiledProperty& p, const TiledMap& map, LoadContext& ctx) {
  if (p.type == "string" && p.value.is_string()) {
    const std::string& text = p.value.get_ref<const std::string&>();
    // Only the first character after white space decides; other text is passed on unchanged.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (text[first] == '[' || text[first] == '{')) return ParseJsonText(text, ctx);
    return p.value;
  }
  if (p.type == "color") {
    // An empty colour string means no colour: fully transparent, not an error.
    if (p.value.is_string() && p.value.get_ref<const std::string&>().empty()) return Json::array({0, 0, 0, 0});
    auto color = p.value.is_string() ? ParseTiledColor(p.value.get<std::string>()) : std::nullopt;
    if (!color) {
      ctx.Error("expected a colour \"#AARRGGBB\"");
      return std::nullopt;
    }
    return Json::array({color->r, color->g, color->b, color->a});
  }
  if (p.type == "file") {
    if (!p.value.is_string()) return p.value;
    auto path = ResolveTiledPath(TiledFolderOf(map.Path()), p.value.get<std::string>());
    if (!path) ctx.Error("the file \"" + p.value.get<std::string>() + "\" is outside the content folder");
    return path ? std::optional<Json>(*path) : std::nullopt;
  }
  if (p.type == "object") {
    // Id 0, or a value that is no integer, refers to no object and becomes null.
    const int id = p.value.is_number_integer() ? p.value.get<int>() : 0;
    if (id == 0) return Json(nullptr);
    const TiledMap::Layer* layer = nullptr;
    const TiledMap::Object* target = map.FindObject(id, &layer);
    if (!target) {
      ctx.Error("no object with the id " + std::to_string(id) + " in the map");
      return std::nullopt;
    }
    // Matches the hierarchy built below: each layer's object has the layer's name and its placed
    // objects are children of it, such as "Doors/Gate".
    return Json(layer->name + "/" + target->name);
  }
  if (p.type == "class") {
    ctx.Error("class properties are not supported: give each field its own property");
    return std::nullopt;
  }
  return p.value;
}

}  // namespace

void TileMap::BuildFromData(ObjectFactory& factory, LoadContext&) {
  // Only a map's root goes on. A child with `layer` set returns here, so the building does not
  // recurse.
  if (!map || !layer.empty()) return;
  LoadContext& ctx = factory.KeepContext(map->Path(), Owner());
  for (size_t i = 0; i < map->Layers().size(); ++i) BuildLayerObject(factory, ctx, i);
}

void TileMap::BuildLayerObject(ObjectFactory& factory, LoadContext& ctx, size_t layerIndex) {
  const TiledMap::Layer& source = map->Layers()[layerIndex];
  // World units per map pixel: with cellSize 1 and 16-pixel tiles, a layer offset of (32, 16)
  // pixels becomes (2, -1).
  const float ux = cellSize / map->TileWidth(), uy = cellSize / map->TileHeight();
  const Vec2 offset{source.offset.x * ux, -source.offset.y * uy};
  Json spec = {{"name", source.name}, {"position", Json::array({offset.x, offset.y})}};
  if (!source.visible) spec["active"] = false;
  if (source.kind != TiledMap::LayerKind::Objects) {
    // The map's parallax origin counts from the root, the component's from its own object, so the
    // layer's offset is taken off: 160 pixels are 10 units, less an offset of 2 gives 8.
    // DrawOrigin adds the position back.
    const Vec2 origin{map->ParallaxOrigin().x * ux - offset.x, -map->ParallaxOrigin().y * uy - offset.y};
    // The child names the same map by path plus its layer, which sends it to BuildMapCells. The
    // root's colour is multiplied by the layer's tint.
    Json drawn = {{"type", "TileMap"},
                  {"map", map->Path()},
                  {"layer", source.name},
                  {"cellSize", cellSize},
                  {"color", Json::array({color.r * source.tint.r, color.g * source.tint.g, color.b * source.tint.b,
                                         color.a * source.tint.a})},
                  {"sortingOrder", source.sortingOrder},
                  {"parallax", Json::array({source.parallax.x, source.parallax.y})},
                  {"parallaxOrigin", Json::array({origin.x, origin.y})}};
    if (!source.sortingLayer.empty()) drawn["sortingLayer"] = source.sortingLayer;
    spec["components"] = Json::array({drawn});
  }
  LoadContext::Scope at(ctx, LoadContext::At{source.pointer});
  GameObject* made = factory.Build(spec, &Owner(), ctx);
  // If the layer's object fails, its placed objects are skipped too, having no parent.
  if (!made) return;
  made->SetLayer(Owner().Layer());
  if (source.kind == TiledMap::LayerKind::Objects) BuildMapObjects(factory, ctx, layerIndex, *made);
}

void TileMap::BuildMapObjects(ObjectFactory& factory, LoadContext& ctx, size_t layerIndex, GameObject& group) {
  const TiledMap::Layer& source = map->Layers()[layerIndex];
  const float ux = cellSize / map->TileWidth(), uy = cellSize / map->TileHeight();
  const ClassInfo* box = Registry::Find("BoxCollider");
  for (const TiledMap::Object& o : source.objects) {
    LoadContext::Scope at(ctx, LoadContext::At{o.pointer});
    {
      // A broken template is reported at the object's type, the key Tiled shows.
      LoadContext::Scope type(ctx, "type");
      const ObjectTemplate* placed = Assets::Get<ObjectTemplate>(o.templatePath, &ctx);
      // Skips only this object; the layer's others are still placed.
      if (!placed || !placed->Check(&ctx)) continue;
    }
    Json spec = {{"template", o.templatePath},
                 {"name", o.name},
                 {"position", Json::array({o.position.x * ux, -o.position.y * uy})}};
    // The sign changes because the y axis is flipped: a clockwise turn in the map stays clockwise
    // in the world.
    if (o.rotation != 0) spec["rotation"] = -o.rotation;
    GameObject* made = factory.Build(spec, &group, ctx);
    if (!made) continue;
    // A rectangle is the area of a zone: the size of the template's box.
    if (o.area && box && made->GetComponent(*box))
      factory.SetField(*made, "BoxCollider", "size", Json::array({o.size.x * ux, o.size.y * uy}), ctx);
    // Properties come after the template and the area size, so a "BoxCollider.size" property has
    // the last word.
    for (const TiledProperty& p : o.properties) {
      LoadContext::Scope property(ctx, LoadContext::At{p.pointer});
      // The last dot splits the name, so earlier dots belong to the path: "Gate#BoxCollider.size"
      // sets `size` on "Gate#BoxCollider". A dot at either end leaves one part empty and is
      // refused.
      const size_t dot = p.name.rfind('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == p.name.size()) {
        ctx.ErrorAt("name",
                    "a property of a placed object changes one field: name it \"Type.field\" or "
                    "\"Path#Type.field\"; got \"" +
                        p.name + "\"");
        continue;
      }
      LoadContext::Scope value(ctx, "value");
      // No value means FieldValue could not convert it; the field then keeps what the template
      // gave it.
      if (auto v = FieldValue(p, *map, ctx))
        factory.SetField(*made, std::string_view(p.name).substr(0, dot), std::string_view(p.name).substr(dot + 1), *v,
                         ctx);
    }
  }
}

int TileMap::TileAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rowCount_) return -1;
  return cells_[static_cast<size_t>(row) * columns_ + column].frame;
}

bool TileMap::SolidAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rowCount_) return false;
  const Cell& c = cells_[static_cast<size_t>(row) * columns_ + column];
  // The solid flag alone is not enough: a cell whose frame is -1 counts as empty.
  return c.solid && c.frame >= 0;
}

void TileMap::SetTile(int column, int row, int frame) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rowCount_) return;
  // Changes only the frame: sheet, flips and solid flag stay as built.
  cells_[static_cast<size_t>(row) * columns_ + column].frame = static_cast<int16_t>(frame);
}

Vec2 TileMap::CellCenter(int column, int row) const {
  Vec2 origin = Owner().Position().XY();
  // Half a cell is added to reach the centre: with the origin at (10, 5) and cellSize 2, cell (1,
  // 0) gives (13, 4). Cells outside the grid work too.
  return {origin.x + (column + 0.5f) * cellSize, origin.y - (row + 0.5f) * cellSize};
}

bool TileMap::CellAt(Vec2 world, int& column, int& row) const {
  Vec2 origin = Owner().Position().XY();
  // floor, not a plain cast, which would round -0.5 to column 0 and count a point left of the map
  // as inside. Both outputs are written even when the result is false.
  column = static_cast<int>(std::floor((world.x - origin.x) / cellSize));
  row = static_cast<int>(std::floor((origin.y - world.y) / cellSize));
  return column >= 0 && row >= 0 && column < columns_ && row < rowCount_;
}

Vec2 TileMap::DrawOrigin(Vec2 cameraCenter) const {
  const Vec2 origin = Owner().Position().XY();
  const Vec2 away = cameraCenter - (origin + parallaxOrigin);
  // Factor 1 leaves the map in place and 0 moves it fully with the camera. At 0.5, a camera 10
  // units from the parallax origin shifts the map by 5.
  return {origin.x + away.x * (1 - parallax.x), origin.y + away.y * (1 - parallax.y)};
}

}  // namespace engine
