#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Names.h"

namespace engine {

// A named drawing layer: renderers draw layer by layer in the project's order, and within a
// layer by sorting order (lower first).
struct SortingLayer {
  NameId name = kNoName;  // kNoName reads as "Default"
  constexpr bool operator==(const SortingLayer&) const = default;
};

// The project's sorting layers, back to front: "sortingLayers" of content/render.json, or
// "Background", "Default", "Foreground" without that file. "Default" is always one of them.
class SortingLayers {
 public:
  // Reads content/render.json when the content folder changed since the last read (scene
  // loading calls this); problems are logged with the file and JSON pointer.
  static void LoadProjectLayers();
  // Position back to front; -1 for a name that is not a sorting layer.
  static int Order(NameId name);
  static int Order(SortingLayer layer);
  static const std::vector<std::string>& Names();
};

template <>
struct FieldCodec<SortingLayer> {
  static std::string TypeName() { return "sorting layer"; }
  static void Read(const Json& j, SortingLayer& out, LoadContext& ctx);
  static Json Write(SortingLayer v);
};

}  // namespace engine
