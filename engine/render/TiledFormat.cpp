/*
 * Reads the small pieces of Tiled JSON that the map and tile set loaders share, and keeps no state
 * between calls. Properties and integers report their problems into the caller's LoadContext.
 * Colours and paths give back nullopt instead and leave the message to the caller, who knows what
 * was being read.
 */
#include "engine/render/TiledFormat.h"

#include <filesystem>

#include "engine/core/FieldCodec.h"

namespace engine {

std::vector<TiledProperty> ReadTiledProperties(const nlohmann::json& owner, LoadContext& ctx) {
  std::vector<TiledProperty> out;
  auto list = owner.find("properties");
  if (list == owner.end()) return out;
  LoadContext::Scope scope(ctx, "properties");
  if (!list->is_array()) {
    ctx.Error(Expected("a list of properties", *list));
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    LoadContext::Scope item(ctx, i);
    const auto& p = (*list)[i];
    // The order of the tests matters: p is const, and operator[] on a const json object needs the
    // key to exist.
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      ctx.Error("expected a property {\"name\": ..., \"type\": ..., \"value\": ...}");
      continue;
    }
    TiledProperty property;
    property.name = p["name"].get<std::string>();
    property.type = p.value("type", std::string("string"));
    property.value = p["value"];
    // Taken while the item's scope is open, so a caller can return to this property through
    // LoadContext::At later.
    property.pointer = ctx.Pointer();
    out.push_back(std::move(property));
  }
  return out;
}

// The first match wins; the pointer leads into the caller's vector and lasts only as long as its
// elements stay put.
const TiledProperty* FindTiledProperty(const std::vector<TiledProperty>& properties, std::string_view name) {
  for (const TiledProperty& p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> ParseTiledColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float bytes[4];
  // Three bytes or four, with alpha first when there are four: "#80FF0000" becomes red 1, green 0,
  // blue 0 and alpha 128/255, about 0.5.
  const size_t count = (text.size() - 1) / 2;
  for (size_t i = 0; i < count; ++i) {
    int hi = Hex(text[1 + 2 * i]), lo = Hex(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = (hi * 16 + lo) / 255.0f;
  }
  if (count == 3) return Color{bytes[0], bytes[1], bytes[2], 1};
  return Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

std::optional<std::string> ResolveTiledPath(const std::string& dir, const std::string& relative) {
  // Purely textual: from "maps", "../tiles/a.png" becomes "tiles/a.png", while "../../a.png"
  // becomes "../a.png" and is refused below.
  std::filesystem::path p = (std::filesystem::path(dir) / relative).lexically_normal();
  std::string text = p.generic_string();
  if (text.empty() || p.is_absolute() || text.starts_with("..")) return std::nullopt;
  return text;
}

std::string TiledFolderOf(const std::string& contentPath) {
  return std::filesystem::path(contentPath).parent_path().generic_string();
}

bool ReadTiledInt(const nlohmann::json& j, const char* key, int& out, LoadContext& ctx, int minimum) {
  auto it = j.find(key);
  if (it == j.end()) {
    ctx.Error(std::string("missing \"") + key + "\"");
    return false;
  }
  // The upper bound is 16777216; on failure `out` keeps the value it had.
  if (!it->is_number_integer() || it->get<long long>() < minimum || it->get<long long>() > 1 << 24) {
    ctx.ErrorAt(key, "expected a whole number from " + std::to_string(minimum) + ", got " + it->dump());
    return false;
  }
  out = it->get<int>();
  return true;
}

}  // namespace engine
