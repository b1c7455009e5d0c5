// How the engine scales with the size of a level: the headless frame of a generated level
// (bench/StressScene) at 300 and at 30,000 objects, most of them asleep and off screen, and
// loading and reloading large levels. Nothing generated is written to the game's content. Per-object figures are the
// frame time divided by the object count, so a linear engine shows the same figure at both sizes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/StressScene.h"
#include "engine/core/Time.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Runtime.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 240;  // the crates land and fall asleep

int Units(int objects) { return objects / bench::kObjectsPerUnit; }

void BM_StressFrame(benchmark::State& state) {
  bench::UseStressContent();
  const int objects = static_cast<int>(state.range(0));
  const std::string path = bench::WriteStressScene(Units(objects), "stress_" + std::to_string(objects));
  engine::Runtime runtime;
  engine::NullPlatform headless;
  engine::FrameLoopOptions runner;
  runner.holdForServices = false;  // as the headless runner
  engine::FrameLoop loop(runtime, headless, engine::FramePacing::Fixed(kDt), runner);
  if (!runtime.LoadNow(path)) return state.SkipWithError("the stress level did not load");
  for (int i = 0; i < kSettleFrames; ++i) loop.Picture();
  const uint64_t before = testing_support::AllocationCount();
  for (auto _ : state) loop.Picture();
  const double frames = static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(runtime.CurrentScene()->ObjectCount());
  state.counters["ns/object"] =
      benchmark::Counter(frames * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = static_cast<double>(testing_support::AllocationCount() - before) / frames;
}
BENCHMARK(BM_StressFrame)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A level loaded with nothing before it: file, parse, build, start.
void Load(benchmark::State& state, bool flat) {
  bench::UseStressContent();
  const int objects = static_cast<int>(state.range(0));
  const std::string path =
      bench::WriteStressScene(Units(objects), (flat ? "flat_" : "load_") + std::to_string(objects), flat);
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Runtime runtime;
      state.ResumeTiming();
      const uint64_t before = testing_support::AllocationCount();
      if (!runtime.LoadNow(path)) return state.SkipWithError("the stress level did not load");
      allocations += testing_support::AllocationCount() - before;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["allocs/object"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / objects;
}
void BM_Load(benchmark::State& state) { Load(state, false); }
BENCHMARK(BM_Load)->Arg(5000)->Unit(benchmark::kMillisecond);
// The same level with every object written out in the scene file: the JSON reader's share.
void BM_LoadFlat(benchmark::State& state) { Load(state, true); }
BENCHMARK(BM_LoadFlat)->Arg(5000)->Unit(benchmark::kMillisecond);

// A level that has been played for a second, unloaded.
void BM_Unload(benchmark::State& state) {
  bench::UseStressContent();
  const int objects = static_cast<int>(state.range(0));
  const std::string path = bench::WriteStressScene(Units(objects), "unload_" + std::to_string(objects));
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<engine::Runtime>();
    if (!runtime->LoadNow(path)) return state.SkipWithError("the stress level did not load");
    for (int i = 0; i < 60; ++i) runtime->Frame(kDt);
    state.ResumeTiming();
    runtime.reset();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_Unload)->Arg(33000)->Unit(benchmark::kMillisecond);

// The same level loaded over itself after a second of play, as a retry does: the old one
// goes, the new one comes. Each iteration also loads the level into a runtime that has
// nothing loaded, and the two are reported side by side ("load ms", "reload ms", "reload /
// load"), so that a busy or a quiet moment of a shared machine falls on both alike.
void BM_Reload(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  bench::UseStressContent();
  const int objects = static_cast<int>(state.range(0));
  const std::string path = bench::WriteStressScene(Units(objects), "reload_" + std::to_string(objects));
  auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
  double reloading = 0, loading = 0;
  auto runtime = std::make_unique<engine::Runtime>();
  if (!runtime->LoadNow(path)) return state.SkipWithError("the stress level did not load");
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) runtime->Frame(kDt);
    const Clock::time_point reload = Clock::now();
    if (!runtime->LoadNow(path)) return state.SkipWithError("the stress level did not reload");
    const double reloadSeconds = seconds(reload);
    reloading += reloadSeconds;
    state.SetIterationTime(reloadSeconds);
    runtime.reset();  // one runtime at a time
    runtime = std::make_unique<engine::Runtime>();
    const Clock::time_point load = Clock::now();
    if (!runtime->LoadNow(path)) return state.SkipWithError("the stress level did not load");
    loading += seconds(load);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["objects"] = objects;
  state.counters["load ms"] = loading / n * 1e3;
  state.counters["reload ms"] = reloading / n * 1e3;
  state.counters["reload / load"] = reloading / loading;
}
BENCHMARK(BM_Reload)->Arg(33000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
