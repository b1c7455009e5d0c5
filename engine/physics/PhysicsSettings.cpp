/*
 * Keeps the one process-wide copy of the physics settings and loads it from JSON. The accessors
 * read a single shared State, and each change to its masks, by SetLayersCollide, Reset or a load,
 * moves a version number on so that users can compare numbers instead of masks. Loading fills a
 * separate State, keeps going past bad entries to report more than one error, and replaces the
 * shared State only when there were none.
 */
#include "engine/physics/PhysicsSettings.h"

#include <array>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

struct State {
  std::array<uint32_t, Layers::kMaxLayers> masks;
  uint32_t version = 1;
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;
  // Every bit starts set, so a pair that no setting mentions collides, layers without a name
  // included.
  State() { masks.fill(0xFFFFFFFFu); }
};

State& Current() {
  static State state;
  return state;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kMaxLayers; }

// Writes both halves of the pair to keep the matrix symmetric: for layers 2 and 5 that is bit 5 of
// masks[2] and bit 2 of masks[5]. Both indexes must have passed ValidLayer, as nothing is checked
// here.
void SetPair(State& s, int a, int b, bool collide) {
  if (collide) {
    s.masks[a] |= 1u << b;
    s.masks[b] |= 1u << a;
  } else {
    s.masks[a] &= ~(1u << b);
    s.masks[b] &= ~(1u << a);
  }
}

std::vector<std::string> ReadLayerNames(const Json& j, LoadContext& ctx) {
  std::vector<std::string> names;
  LoadContext::Scope scope(ctx, "layers");
  if (!j.is_array() || j.empty()) {
    ctx.Error(Expected("a non-empty list of layer names", j));
    return names;
  }
  if (j.size() > static_cast<size_t>(Layers::kMaxLayers))
    ctx.Error("at most " + std::to_string(Layers::kMaxLayers) + " layers, got " + std::to_string(j.size()));
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    if (!j[i].is_string() || j[i].get<std::string>().empty()) {
      ctx.Error(Expected("a layer name", j[i]));
      // Skipping an entry shifts the indexes of the names after it. That is tolerable only because
      // the error just reported makes the whole load fail.
      continue;
    }
    std::string name = j[i].get<std::string>();
    for (const std::string& earlier : names)
      if (earlier == name) ctx.Error("layer \"" + name + "\" is listed twice");
    names.push_back(std::move(name));
  }
  if (!names.empty() && names[0] != "Default") {
    LoadContext::Scope item(ctx, size_t{0});
    ctx.Error("the first layer must be \"Default\"");
  }
  return names;
}

// Returns the position of the name in the list, which is also the layer's bit number in the masks,
// or -1 after reporting an error.
int LayerIndex(const std::vector<std::string>& names, const Json& j, LoadContext& ctx) {
  if (j.is_string())
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == j.get<std::string>()) return static_cast<int>(i);
  ctx.Error(j.is_string() ? "unknown layer \"" + j.get<std::string>() + "\"" : Expected("a layer name", j));
  return -1;
}

}  // namespace

uint32_t PhysicsSettings::CollisionMask(int layer) { return ValidLayer(layer) ? Current().masks[layer] : 0; }

bool PhysicsSettings::LayersCollide(int a, int b) {
  return ValidLayer(a) && ValidLayer(b) && (Current().masks[a] >> b & 1u) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  SetPair(Current(), a, b, collide);
  // Moves on even when the pair already had this value.
  ++Current().version;
}

uint32_t PhysicsSettings::MatrixVersion() { return Current().version; }
Vec2 PhysicsSettings::DefaultGravity() { return Current().gravity; }
bool PhysicsSettings::QueriesHitTriggers() { return Current().queriesHitTriggers; }

void PhysicsSettings::Reset() {
  // A fresh State starts again at version 1, a number a world may already have synced to. Carrying
  // the old one on, say from 4 to 5, keeps the change visible.
  uint32_t version = Current().version;
  Current() = State();
  Current().version = version + 1;
}

bool LoadPhysicsSettings(const std::filesystem::path& file, std::vector<std::string>& errors) {
  LoadContext ctx(file.string(), &errors);
  std::optional<Json> json = ReadJsonFile(file, ctx);
  if (!json) return false;
  if (!json->is_object()) {
    ctx.Error(Expected("an object", *json));
    return false;
  }
  CheckKeys(*json, {"layers", "ignoreCollisions", "gravity", "queriesHitTriggers"}, ctx, "physics settings");

  State loaded;
  std::vector<std::string> names;
  if (auto it = json->find("layers"); it != json->end()) names = ReadLayerNames(*it, ctx);
  else ctx.Error("missing \"layers\": the list of layer names");

  if (auto it = json->find("ignoreCollisions"); it != json->end()) {
    LoadContext::Scope scope(ctx, "ignoreCollisions");
    if (!it->is_array()) ctx.Error(Expected("a list of layer name pairs", *it));
    else
      for (size_t i = 0; i < it->size(); ++i) {
        LoadContext::Scope item(ctx, i);
        const Json& pair = (*it)[i];
        if (!pair.is_array() || pair.size() != 2) {
          ctx.Error(Expected("a pair of layer names [\"A\", \"B\"]", pair));
          continue;
        }
        int a, b;
        {
          LoadContext::Scope first(ctx, size_t{0});
          a = LayerIndex(names, pair[0], ctx);
        }
        {
          LoadContext::Scope second(ctx, size_t{1});
          b = LayerIndex(names, pair[1], ctx);
        }
        // A name that was not found gives -1. A list longer than kMaxLayers can also give an index
        // past the masks, since its error does not stop the load before this point.
        if (ValidLayer(a) && ValidLayer(b)) SetPair(loaded, a, b, false);
      }
  }
  if (auto it = json->find("gravity"); it != json->end()) {
    LoadContext::Scope scope(ctx, "gravity");
    FieldCodec<Vec2>::Read(*it, loaded.gravity, ctx);
  }
  if (auto it = json->find("queriesHitTriggers"); it != json->end()) {
    LoadContext::Scope scope(ctx, "queriesHitTriggers");
    FieldCodec<bool>::Read(*it, loaded.queriesHitTriggers, ctx);
  }
  // Values and names are both installed after this check, so a failed load leaves the previous
  // settings whole.
  if (ctx.HasErrors()) return false;

  loaded.version = Current().version + 1;
  Current() = loaded;
  Layers::SetNames(names);
  return true;
}

}  // namespace engine
