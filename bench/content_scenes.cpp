// The shipped scenes (content/build.json) as players run them: each plays its replay
// (content/replays/NAME.txt, when there is one) headless, and its steady frames are measured
// with their heap allocations (there should be none outside frames that load a scene) and their
// logic and physics share (the frame less drawing and audio); each case's label names the scene
// it ended in (a replay may leave its level). The heaviest level, Bosque, plays a second time
// with every enemy awake and the player where the level starts him, without the replay (whose
// presses would miss once the enemies change its course). Also the main menu's first load.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Classes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Localization.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/scene/FrameLoop.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/Store.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/StepChaser.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;
constexpr const char* kHeaviestLevel = "Bosque";

void UseContent() {
  engine::Log::SetEcho(false);
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(std::string(PLATFORMER_CONTENT_DIR) + "/physics.json", errors);
  // The game's languages, as the game installs them: texts shown in play are looked up there.
  engine::Localization::Install(
      engine::Localization::LoadFolder(std::string(PLATFORMER_CONTENT_DIR) + "/locale", "locale/", errors));
  engine::Store::Install(engine::Store::InMemory());
}

// Every enemy behaviour on an active object is switched on (the guards an ambush sets on the
// player included), and every chaser sees the player wherever it is: the whole level's enemies
// walk, chase and strike at once. Hit boxes waiting on an inactive object for their blow stay
// as they are.
constexpr float kSeesEverywhere = 1e6f;
void WakeEveryEnemy(engine::Scene& scene) {
  scene.VisitActive([](engine::GameObject& o) {
    for (const auto& c : o.Components()) {
      if (!engine::AsA<game::EnemyBehaviour>(*c)) continue;
      c->SetEnabled(true);
      if (auto* chaser = engine::AsA<game::StepChaser>(*c)) chaser->distance = kSeesEverywhere;
    }
    return true;
  });
}

void ShippedScene(benchmark::State& state, int index, bool enemiesAwake) {
  UseContent();
  engine::Runtime runtime;
  engine::NullPlatform headless;
  engine::FrameLoopOptions runner;
  runner.holdForServices = false;  // as the headless runner
  engine::FrameLoop loop(runtime, headless, engine::FramePacing::Fixed(kDt), runner);
  if (!runtime.LoadBuildList()) return state.SkipWithError("the build list does not load");
  const std::string name = runtime.Build().Name(static_cast<size_t>(index));
  const auto replay = std::filesystem::path(PLATFORMER_CONTENT_DIR) / "replays" / (name + ".txt");
  if (!enemiesAwake && std::filesystem::is_regular_file(replay)) {
    auto script = std::make_unique<engine::InputScript>();
    std::vector<std::string> errors;
    if (!script->LoadFile(replay.string(), errors)) return state.SkipWithError("the replay does not load");
    runtime.SetInputScript(std::move(script));
  }
  if (!runtime.LoadNow(index)) return state.SkipWithError("the scene does not load");
  const engine::Scene* woken = nullptr;
  auto frame = [&] {
    if (!loop.Picture()) return false;  // the game quit: nothing would be measured any more
    if (enemiesAwake && runtime.CurrentScene() != woken && runtime.CurrentScene()) {
      woken = runtime.CurrentScene();  // a retry loads the level again, its enemies asleep
      WakeEveryEnemy(*runtime.CurrentScene());
    }
    return true;
  };
  auto quit = [&] {
    std::string why = "the game quit";
    for (const engine::LogLine& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Error) why.assign("the game quit: ").append(line.text);
    testing_support::TraceAllocations(false);
    state.SkipWithError(why.c_str());
  };
  for (int i = 0; i < kWarmUpFrames; ++i)
    if (!frame()) return quit();
  testing_support::TraceAllocations(true);
  // A frame that loads a scene (a retry, a level exit) is not a steady frame, nor is the next
  // one, which starts the loaded scene (its objects' first-frame hooks): their allocations are
  // counted apart.
  uint64_t steady = 0, loads = 0;
  bool starting = false;
  double logic = 0;
  for (auto _ : state) {
    const engine::Scene* scene = runtime.CurrentScene();
    const uint64_t before = testing_support::AllocationCount();
    if (!frame()) return quit();
    const bool loaded = runtime.CurrentScene() != scene;
    const bool counted = !loaded && !starting;
    if (counted) steady += testing_support::AllocationCount() - before;
    testing_support::TraceFrameEnd(counted);
    loads += loaded ? 1 : 0;
    starting = loaded;
    const engine::FrameProfile::Frame& f = engine::FrameProfile::Get().Recent(0);
    logic += f.total - f.seconds[static_cast<size_t>(engine::FrameStage::Drawing)] -
             f.seconds[static_cast<size_t>(engine::FrameStage::Audio)];
  }
  testing_support::TraceAllocations(false);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(steady) / frames;
  state.counters["scene loads"] = static_cast<double>(loads);
  state.SetLabel(runtime.CurrentScene() ? runtime.CurrentScene()->Name() : "no scene");
  state.counters["logic us"] = logic / frames * 1e6;
}

// The main menu loaded with nothing in the asset cache (`firstLoad`: its sprites, sounds and
// song are made then), against loading it again with the cache warm; only the load is timed.
void MenuLoads(benchmark::State& state, bool firstLoad) {
  UseContent();
  for (auto _ : state) {
    state.PauseTiming();
    if (firstLoad) {
      engine::AudioEngine::StopAll();  // nothing may go on playing a clip the cache lets go of
      engine::Assets::Clear();
    }
    {
      engine::Runtime runtime;
      runtime.LoadBuildList();
      state.ResumeTiming();
      if (!runtime.LoadNow(0)) return state.SkipWithError("the menu does not load");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void BM_MenuFirstLoad(benchmark::State& state) { MenuLoads(state, true); }
void BM_MenuLoadAgain(benchmark::State& state) { MenuLoads(state, false); }

}  // namespace

// One case per scene of the build list: BM_Scene/NAME.
int main(int argc, char** argv) {
  app::RegisterAllClasses();
  UseContent();
  engine::BuildList build;
  std::vector<std::string> errors;
  build.Load(errors);
  for (size_t i = 0; i < build.Count(); ++i) {
    benchmark::RegisterBenchmark(("BM_Scene/" + build.Name(i)).c_str(), [i](benchmark::State& state) {
      ShippedScene(state, static_cast<int>(i), false);
    })->Unit(benchmark::kMicrosecond);
    if (build.Name(i) == kHeaviestLevel)
      benchmark::RegisterBenchmark(("BM_SceneAwake/" + build.Name(i)).c_str(), [i](benchmark::State& state) {
        ShippedScene(state, static_cast<int>(i), true);
      })->Unit(benchmark::kMicrosecond);
  }
  // Last: the first load empties the asset cache, which the scenes above must not see.
  benchmark::RegisterBenchmark("BM_MenuFirstLoad", BM_MenuFirstLoad)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MenuLoadAgain", BM_MenuLoadAgain)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
