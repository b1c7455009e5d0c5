#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {

struct LayerTable {
  std::vector<std::string> names{"Background", "Default", "Foreground"};
  std::vector<NameId> ids;
  LayerTable() { Rebuild(); }
  void Rebuild() {
    ids.clear();
    for (const std::string& n : names) ids.push_back(Intern(n));
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

void SortingLayers::SetNames(const std::vector<std::string>& backToFront) {
  Table().names = backToFront;
  Table().Rebuild();
}

int SortingLayers::Order(NameId name) {
  const auto& ids = Table().ids;
  auto it = std::find(ids.begin(), ids.end(), name);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

int SortingLayers::Order(SortingLayer layer) {
  static const NameId kDefault = Intern("Default");
  return Order(layer.name == kNoName ? kDefault : layer.name);
}

const std::vector<std::string>& SortingLayers::Names() { return Table().names; }

void FieldCodec<SortingLayer>::Read(const Json& j, SortingLayer& out, LoadContext& ctx) {
  if (!j.is_string()) return ctx.Error(Expected("a sorting layer name", j));
  NameId id = Intern(j.get<std::string>());
  if (SortingLayers::Order(id) < 0) {
    std::string known;
    for (const std::string& n : SortingLayers::Names()) known += (known.empty() ? "" : ", ") + n;
    return ctx.Error("unknown sorting layer \"" + j.get<std::string>() + "\" (known: " + known + ")");
  }
  out.name = id;
}

Json FieldCodec<SortingLayer>::Write(SortingLayer v) { return v.name == kNoName ? "Default" : NameText(v.name); }

}  // namespace engine
