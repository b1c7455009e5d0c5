// The enemies' per-frame cost and the heap allocations their frames make, over a field of
// 100 enemies (ten of each kind, tests/fixtures/enemies_bench.json) while the player walks
// back and forth across it.
//
// - EnemiesChasing: the player has no collider, so nobody can touch it: patrols walk and turn
//   at edges and walls, the warriors pause behind their shields, chasers face, chase and idle,
//   sleepers sleep and wake. Steady-state frames must allocate nothing.
// - EnemiesFighting: the player can be touched: hit boxes land, plants fire, slime skeletons
//   throw. Spawning a projectile or a puddle builds a new object, and each landed blow writes
//   its log lines: those allocations are counted, not forbidden.
//
// Measured on the shared build machine (Release, under load): chasing 0.19 to 0.22 ms a frame
// with no allocation; fighting 0.20 to 0.26 ms a frame, about 5,000 allocations in 10,000 frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kFrames = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kFieldStart = 0, kFieldEnd = 400;
constexpr float kWalkSpeed = 3;  // units per second, faster than every chaser
// One walk there and back first: pools, hook lists and contact pairs reach their size over
// the whole field.
constexpr int kWarmUpFrames = static_cast<int>(2 * (kFieldEnd - kFieldStart) / kWalkSpeed / kDt) + 600;

// Back and forth across the field, at the height of the enemies.
engine::Vec3 PlayerAt(uint64_t frame) {
  const float span = kFieldEnd - kFieldStart;
  const float travelled = std::fmod(static_cast<float>(frame) * kDt * kWalkSpeed, 2 * span);
  const float x = travelled < span ? kFieldStart + travelled : kFieldEnd - (travelled - span);
  return {x, 0.65f, 0};
}

void RunField(benchmark::State& state, bool touchable) {
  engine::Log::SetEcho(false);
  engine::Assets::Clear();
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  std::vector<std::string> errors;
  engine::LoadPhysicsSettings(std::string(PLATFORMER_CONTENT_DIR) + "/physics.json", errors);
  engine::Runtime runtime;
  uint64_t frame = 0;
  engine::GameObject* player = nullptr;
  runtime.SetInputPoller([&] {
    if (player) player->SetPosition(PlayerAt(frame));
    ++frame;
  });
  if (!errors.empty() || !runtime.LoadNow(std::string(PLATFORMER_FIXTURES_DIR) + "/enemies_bench.json")) {
    state.SkipWithError("the enemy field did not load");
    return;
  }
  player = runtime.CurrentScene()->Find("Player");
  if (!touchable) player->GetComponent<engine::Collider>()->SetEnabled(false);
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.Frame(kDt);

  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < kFrames; ++i) runtime.Frame(kDt);
    allocations += testing_support::AllocationCount() - before;
    engine::Log::Clear();
  }
  state.counters["allocs/10k frames"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrames);
  if (!touchable && allocations != 0) state.SkipWithError("the steady-state frames allocated");
  engine::Assets::Clear();
}

void BM_EnemiesChasing(benchmark::State& state) { RunField(state, false); }
void BM_EnemiesFighting(benchmark::State& state) { RunField(state, true); }

BENCHMARK(BM_EnemiesChasing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemiesFighting)->Unit(benchmark::kMillisecond);

}  // namespace
