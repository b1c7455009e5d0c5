// The player controllers' per-frame cost, and the heap allocations their frames make: input,
// the ground and water tests, motion, jumps, flips and the animation parameters, over 10,000
// frames of a scripted run on small player worlds (tests/fixtures). There should be none.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/player/ComboPlayer.h"

namespace {

constexpr int kFrames = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;  // pools, hook lists and contact pairs reach their size

// A loop of 4 s: walk right, jump and double jump, walk left, stand and attack.
void Drive(uint64_t frame) {
  static const engine::NameId horizontal = engine::Intern("Horizontal");
  static const engine::NameId jump = engine::Intern("Jump");
  static const engine::NameId fire1 = engine::Intern("Fire1");
  const int t = static_cast<int>(frame % 240);
  engine::Input::SetAxis(horizontal, t < 60 ? 1.0f : (t < 120 ? -1.0f : 0.0f));
  engine::Input::SetScriptedJoystick(t >= 60 && t < 90 ? -0.5f : 0.0f);
  engine::Input::SetButton(jump, t == 20);
  engine::Input::SetKey(engine::Key::Space, t == 40 || t == 20);
  engine::Input::SetButton(fire1, t == 150 || t == 170);
  if (t == 150 || t == 165 || t == 180) {
    if (game::ComboPlayer* player = game::ComboPlayer::instance.Get()) player->BotonDeataque();
  }
}

void RunScene(benchmark::State& state, const char* scene) {
  engine::Log::SetEcho(false);
  engine::Assets::Clear();
  engine::Assets::SetContentRoot(PLATFORMER_FIXTURES_DIR);
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(std::string(PLATFORMER_CONTENT_DIR) + "/physics.json", errors);
  engine::Input::Reset();
  engine::Runtime runtime;
  uint64_t frame = 0;
  runtime.SetInputPoller([&frame] { Drive(frame++); });
  if (!errors.empty() || !runtime.LoadNow(scene)) {
    state.SkipWithError("the player world did not load");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.Frame(kDt);

  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < kFrames; ++i) runtime.Frame(kDt);
    allocations += testing_support::AllocationCount() - before;
  }
  state.counters["allocs/10k frames"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrames);
  if (allocations != 0) state.SkipWithError("the steady-state frames allocated");
  engine::Assets::Clear();
}

void BM_ComboPlayerFrames(benchmark::State& state) { RunScene(state, "player_bench.json"); }
void BM_PlayerControllerFrames(benchmark::State& state) { RunScene(state, "player_alternate.json"); }

BENCHMARK(BM_ComboPlayerFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerControllerFrames)->Unit(benchmark::kMillisecond);

}  // namespace
