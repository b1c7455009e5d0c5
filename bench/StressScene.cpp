#include "bench/StressScene.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Assets.h"

namespace bench {
namespace {

using Json = nlohmann::json;

constexpr int kColumns = 60;
constexpr float kSpacingX = 7, kSpacingY = 5;
const char* const kProps = "sprites/player/props.txt";

Json Sprite(int frame, const char* layer) {
  return {{"type", "SpriteRenderer"}, {"sprite", kProps}, {"frame", frame}, {"sortingLayer", layer}};
}

Json Unit(int index) {
  const float x = (static_cast<float>(index % kColumns) - kColumns / 2) * kSpacingX;
  const float y = static_cast<float>(index / kColumns) * kSpacingY;
  const std::string n = std::to_string(index);
  Json ground = {{"name", "Suelo " + n},
                 {"layer", "Ground"},
                 {"position", {x, y}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"size", {5, 0.5}}, {"friction", 0.6}}, Sprite(9, "Scenery")}}};
  Json sparks = {{"name", "Chispas"},
                 {"position", {0, 0.5}},
                 {"components",
                  {{{"type", "ParticleEffect"},
                    {"playOnEnable", false},
                    {"loop", false},
                    {"burst", 8},
                    {"rate", 0},
                    {"sortingLayer", "Effects"}}}}};
  Json crate = {{"name", "Caja " + n},
                {"layer", "Props"},
                {"position", {x - 1, y + 0.66f}},
                {"components",
                 {{{"type", "PhysicsBody"}},
                  {{"type", "BoxCollider"}, {"size", {0.8, 0.8}}},
                  Sprite(4, "Characters")}},
                {"children", {sparks}}};
  Json feather = {{"name", "Pluma"}, {"position", {0.3, 0.6}}, {"rotation", 20}, {"components", {Sprite(8, "Scenery")}}};
  Json coin = {{"name", "Moneda " + n},
               {"position", {x + 1.5f, y + 1}},
               {"components", {{{"type", "CircleCollider"}, {"radius", 0.3}, {"isTrigger", true}}, Sprite(2, "Characters")}},
               {"children", {feather}}};
  return Json::array({ground, crate, coin});
}

}  // namespace

Json MakeStressScene(int units) {
  Json objects = Json::array();
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 2, -10}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}});
  for (int i = 0; i < units; ++i)
    for (Json& o : Unit(i)) objects.push_back(std::move(o));
  return {{"settings", {{"gravity", {0, -9.81}}}}, {"objects", std::move(objects)}};
}

std::string WriteStressScene(int units, const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() / "platformer-bench";
  std::filesystem::create_directories(folder);
  auto path = folder / (name + ".json");
  std::ofstream(path) << MakeStressScene(units).dump();
  return path.string();
}

void UseGameContent() {
  engine::Log::SetEcho(false);
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(std::string(PLATFORMER_CONTENT_DIR) + "/physics.json", errors);
  for (const auto& e : errors) engine::Log::Error(e);
}

}  // namespace bench
