#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"

namespace engine {

// Pieces of the Tiled map editor's JSON format shared by maps and tile sets.

// One custom property: its name, Tiled's type ("string", "int", "float", "bool", "color",
// "file", "object") and value, and where it was written.
struct TiledProperty {
  std::string name;
  std::string type;
  nlohmann::json value;
  std::string pointer;
};

// Reads the "properties" list of a Tiled object (a map, layer, tile or object); ctx is at
// that object. Problems are reported; the properties that read well are returned.
std::vector<TiledProperty> ReadTiledProperties(const nlohmann::json& owner, LoadContext& ctx);
const TiledProperty* FindTiledProperty(const std::vector<TiledProperty>& properties, std::string_view name);

// Tiled writes colours as "#RRGGBB" or "#AARRGGBB".
std::optional<Color> ParseTiledColor(std::string_view text);

// A path written in a Tiled file, relative to that file's folder `dir` (content-relative),
// as a content-relative path; nullopt when it leaves the content folder.
std::optional<std::string> ResolveTiledPath(const std::string& dir, const std::string& relative);
// The folder of a content-relative file path ("maps/a.tmj" → "maps").
std::string TiledFolderOf(const std::string& contentPath);

// A required non-negative integer key of `j`; reports a missing or bad one.
bool ReadTiledInt(const nlohmann::json& j, const char* key, int& out, LoadContext& ctx, int minimum = 0);

}  // namespace engine
