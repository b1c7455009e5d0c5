/*
 * Generates benchmark levels as JSON on disk, so that they load through the same content paths as
 * hand-made ones. Setup links the real content's top-level entries into a temporary folder, writes
 * three templates beside them and makes that folder the asset root. The level writer then adds a
 * camera and a grid of clusters, each object either naming its template or built by the same
 * function that made the template. Both halves share only the folder.
 */
#include "bench/StressScene.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Assets.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kColumns = 60;
constexpr float kSpacingX = 7, kSpacingY = 5;
const char* const kProps = "sprites/player/props.txt";

// One folder per checkout: benchmarks of two checkouts may run at once, and a checkout that
// is gone must not leave links behind for another.
fs::path Root() {
  const std::string checkout = std::to_string(std::hash<std::string>{}(PLATFORMER_CONTENT_DIR));
  return fs::temp_directory_path() / ("platformer-bench-" + checkout) / "content";
}

Json Sprite(int frame, const char* layer) {
  // nlohmann's brace rule shapes the JSON here: a list made up of pairs that start with a string
  // becomes an object, any other list an array.
  return {{"type", "SpriteRenderer"}, {"sprite", kProps}, {"frame", frame}, {"sortingLayer", layer}};
}

// Keep generated paths under "stress/": a path inside a linked folder would be written through the
// link into the real content.
void Write(const std::string& contentPath, const Json& json) {
  fs::path file = Root() / contentPath;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << json.dump(1);
}

Json Ground() {
  return {{"name", "Suelo"},
          {"layer", "Ground"},
          {"components", {{{"type", "BoxCollider"}, {"size", {5, 0.5}}, {"friction", 0.6}}, Sprite(9, "Scenery")}}};
}

Json Crate() {
  Json sparks = {{"name", "Chispas"},
                 {"position", {0, 0.5}},
                 {"components",
                  {{{"type", "ParticleEffect"},
                    {"playOnEnable", false},
                    {"loop", false},
                    {"burst", 8},
                    {"rate", 0},
                    {"sortingLayer", "Effects"}}}}};
  return {{"name", "Caja"},
          {"layer", "Props"},
          {"components",
           {{{"type", "PhysicsBody"}}, {{"type", "BoxCollider"}, {"size", {0.8, 0.8}}}, Sprite(4, "Characters")}},
          {"children", {sparks}}};
}

Json Coin() {
  Json feather = {
      {"name", "Pluma"}, {"position", {0.3, 0.6}}, {"rotation", 20}, {"components", {Sprite(8, "Scenery")}}};
  return {{"name", "Moneda"},
          {"components", {{{"type", "CircleCollider"}, {"radius", 0.3}, {"isTrigger", true}}, Sprite(2, "Characters")}},
          {"children", {feather}}};
}

void WriteTemplates() {
  Write("stress/Suelo.json", Ground());
  Write("stress/Caja.json", Crate());
  Write("stress/Moneda.json", Coin());
}

// A template instance, or (flat) the same object written out in full.
Json Place(const char* name, Json (*make)(), float x, float y, bool flat) {
  // `name` matters only for the template form, where it must match a file from WriteTemplates.
  Json o = flat ? make() : Json{{"template", std::string("stress/") + name + ".json"}};
  o["position"] = {x, y};
  return o;
}

}  // namespace

void UseStressContent() {
  engine::Log::SetEcho(false);
  const fs::path real = PLATFORMER_CONTENT_DIR;
  fs::create_directories(Root());
  for (const auto& entry : fs::directory_iterator(real)) {
    fs::path link = Root() / entry.path().filename();
    // A link left by an earlier run is replaced when its target differs. symlink_status looks at
    // the link itself, so a dangling one still counts as present.
    if (fs::is_symlink(fs::symlink_status(link)) && fs::read_symlink(link) != entry.path()) fs::remove(link);
    if (!fs::exists(fs::symlink_status(link))) fs::create_directory_symlink(entry.path(), link);
  }
  WriteTemplates();
  engine::Assets::SetContentRoot(Root());
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(real / "physics.json", errors);
  for (const auto& e : errors) engine::Log::Error(e);
}

std::string WriteStressScene(int units, const std::string& name, bool flat) {
  Json objects = Json::array();
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 2, -10}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}});
  for (int i = 0; i < units; ++i) {
    // Centres the columns on x = 0: with i = 125, column 5 and row 2 give x = (5 - 30) * 7 = -175
    // and y = 10.
    const float x = (static_cast<float>(i % kColumns) - kColumns / 2) * kSpacingX;
    const float y = static_cast<float>(i / kColumns) * kSpacingY;
    objects.push_back(Place("Suelo", Ground, x, y, flat));
    // Half the slab (0.25) plus half the crate (0.4) is 0.65, so the crate starts 0.01 above the
    // surface instead of overlapping it.
    objects.push_back(Place("Caja", Crate, x - 1, y + 0.66f, flat));
    objects.push_back(Place("Moneda", Coin, x + 1.5f, y + 1, flat));
  }
  const std::string path = "stress/" + name + ".json";
  Write(path, {{"settings", {{"gravity", {0, -9.81}}}}, {"objects", std::move(objects)}});
  return path;
}

}  // namespace bench
