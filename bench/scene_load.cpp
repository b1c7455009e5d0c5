// Loading a scene file, from its text to a started scene, and unloading it again: the time
// per object must stay flat as scenes grow (10,000 to 200,000 objects), for plain objects
// and for copies of a shipped template with a body, a collider and four other components.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoader.h"

namespace {

std::string SceneText(int objects, bool fromTemplate) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    if (i > 0) text += ",";
    text += "{";
    if (fromTemplate) text += "\"template\": \"templates/economy/moneda.json\", ";
    text += "\"name\": \"Moneda (" + std::to_string(i) + ")\", \"position\": [" + std::to_string(i % 1000) + ", " +
            std::to_string(i / 1000) + "]}";
  }
  return text + "]}";
}

void BM_LoadScene(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  engine::Runtime runtime;
  const int objects = static_cast<int>(state.range(0));
  const std::string text = SceneText(objects, state.range(1) != 0);
  for (auto _ : state) {
    std::vector<std::string> errors;
    engine::LoadContext ctx("bench.json", &errors);
    auto json = engine::ParseJsonText(text, ctx);
    auto scene = engine::LoadSceneJson(*json, "bench.json", -1, errors);
    if (!scene || !errors.empty()) {
      state.SkipWithError("the scene has errors");
      break;
    }
    scene->Start();
    benchmark::DoNotOptimize(scene->ObjectCount());
  }
  state.SetItemsProcessed(state.iterations() * objects);
  state.SetLabel(state.range(1) ? "template copies" : "plain objects");
}
BENCHMARK(BM_LoadScene)->ArgsProduct({{10000, 100000, 200000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
