/*
 * Holds the ordered sorting layer names in one process-wide table, with an interned id beside
 * each, so that a layer's position is its index there. The table starts with default names and is
 * filled again when the content root differs from the one last read. Reading a layer field runs
 * that load first, so names are checked against the current project.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentCheck.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

const std::vector<std::string> kDefaultLayers{"Background", "Default", "Foreground"};

struct LayerTable {
  std::vector<std::string> names = kDefaultLayers;
  // Parallel to names: ids[i] is the interned names[i], so Rebuild has to run after each change to
  // names.
  std::vector<NameId> ids;
  std::filesystem::path readFrom;  // the content folder the table was read for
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

constexpr const char* kFile = "render.json";

// The layers of content/render.json into `names`, which keeps its value on any problem.
void ReadLayersFile(std::vector<std::string>& names, LoadContext& ctx) {
  auto json = ReadJsonFile(Assets::Resolve(kFile), ctx);
  if (!json) return;
  if (!json->is_object()) return ctx.Error(Expected("an object", *json));
  CheckKeys(*json, {"sortingLayers"}, ctx, "render settings");
  if (!json->contains("sortingLayers")) return;
  LoadContext::Scope scope(ctx, "sortingLayers");
  // Read into a separate vector, so a list that is rejected below never reaches the caller's
  // names.
  std::vector<std::string> read;
  FieldCodec<std::vector<std::string>>::Read((*json)["sortingLayers"], read, ctx);
  if (std::find(read.begin(), read.end(), "Default") == read.end())
    ctx.Error("the sorting layers must include \"Default\"");
  else if (!ctx.HasErrors()) names = std::move(read);
}

// The check reads into a throwaway vector: it reports problems without touching the table in use.
const bool kChecked [[maybe_unused]] = RegisterSettingsFile(kFile, [](const std::string&, LoadContext& ctx) {
  std::vector<std::string> names;
  ReadLayersFile(names, ctx);
});

}  // namespace

void SortingLayers::LoadProjectLayers() {
  LayerTable& table = Table();
  if (table.readFrom == Assets::ContentRoot()) return;
  // Set before the file is read, so a broken file logs its errors once per content root, not on
  // each call.
  table.readFrom = Assets::ContentRoot();
  std::vector<std::string> names = kDefaultLayers;
  std::error_code ec;
  // A missing file is no error: the default layers stay.
  if (std::filesystem::is_regular_file(Assets::Resolve(kFile), ec)) {
    std::vector<std::string> errors;
    LoadContext ctx(kFile, &errors);
    ReadLayersFile(names, ctx);
    for (const std::string& e : errors) Log::Error(e);
  }
  table.names = std::move(names);
  table.Rebuild();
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
  SortingLayers::LoadProjectLayers();
  if (!j.is_string()) return ctx.Error(Expected("a sorting layer name", j));
  NameId id = Intern(j.get<std::string>());
  // An unknown name leaves `out` as it was, and the message lists the valid names.
  if (SortingLayers::Order(id) < 0) {
    std::string known;
    for (const std::string& n : SortingLayers::Names()) known += (known.empty() ? "" : ", ") + n;
    return ctx.Error("unknown sorting layer \"" + j.get<std::string>() + "\" (known: " + known + ")");
  }
  out.name = id;
}

// An unset layer is written as "Default", which has the same position when read back.
Json FieldCodec<SortingLayer>::Write(SortingLayer v) { return v.name == kNoName ? "Default" : NameText(v.name); }

}  // namespace engine
