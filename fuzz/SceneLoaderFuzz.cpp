// Scene files as designers might break them: any bytes must give error lines or a scene,
// never a crash. Every registered component type can appear, so the fuzzer finds their
// field readers too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Classes.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool setUp = [] {
    engine::Log::SetEcho(false);
    app::RegisterAllClasses();
    engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
    return true;
  }();
  (void)setUp;
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(data, data + size);
  } catch (const nlohmann::json::exception&) {
    return 0;  // the file reader turns these into error lines; the loader is what is fuzzed
  }
  std::vector<std::string> errors;
  auto scene = engine::LoadSceneJson(json, "fuzz.json", -1, errors);
  if (scene) scene->Start();
  engine::Log::Clear();
  return 0;
}
