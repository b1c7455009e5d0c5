// The classic pyramid: a 40-row triangle of 820 unit boxes on a ground box, simulated from
// rest on raw Box2D and again as scene objects through PhysicsBody and BoxCollider. Prints
// both times, their ratio (the cost of our layer), and the scene's allocations per step.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include <box2d/box2d.h>

#include "app/Classes.h"
#include "tests/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kRows = 40;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 300;  // five seconds: the pyramid settles, most of it stays awake

// Where box `column` of row `row` stands, counting rows from the bottom.
b2Vec2 BoxPosition(int row, int column) {
  float x = -0.5625f * static_cast<float>(kRows - 1) + 0.5625f * static_cast<float>(row) +
            1.125f * static_cast<float>(column);
  return {x, 0.75f + 1.25f * static_cast<float>(row)};
}

void BM_PyramidRawBox2D(benchmark::State& state) {
  uint64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<b2World> holder(std::in_place, b2Vec2{0, -10});
    b2World& world = *holder;
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(40, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kRows - row; ++column) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = BoxPosition(row, column);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0.4f;
        world.CreateBody(&def)->CreateFixture(&fixture);
      }
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      uint64_t before = testing_support::AllocationCount();
      world.Step(kStep, 8, 3);
      if (i >= kSteps / 2) {
        allocations += testing_support::AllocationCount() - before;
        ++steps;
      }
    }
    benchmark::DoNotOptimize(world.GetBodyList()->GetPosition());
    state.PauseTiming();  // the world's teardown is not part of the run
    holder.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = kRows * (kRows + 1) / 2;
  state.counters["allocs/step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_PyramidRawBox2D)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PyramidSceneObjects(benchmark::State& state) {
  engine::Log::SetEcho(false);
  uint64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::Scene scene;
      scene.SetSettings({{"gravity", {0, -10}}});
      engine::GameObject* ground = scene.CreateObject("Ground");
      ground->SetPosition({0, -0.5f, 0});
      ground->AddComponent<engine::BoxCollider>()->SetSize({80, 1});
      for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kRows - row; ++column) {
          engine::GameObject* o = scene.CreateObject("Box");
          b2Vec2 p = BoxPosition(row, column);
          o->SetPosition({p.x, p.y, 0});
          o->AddComponent<engine::PhysicsBody>();
          o->AddComponent<engine::BoxCollider>();
        }
      scene.Start();
      state.ResumeTiming();
      // The physics part of a frame: every-step hooks, then the world with its syncing.
      for (int i = 0; i < kSteps; ++i) {
        uint64_t before = testing_support::AllocationCount();
        scene.CallPhysicsStep();
        scene.StepSystemsPhysics(kStep);
        if (i >= kSteps / 2) {  // steady state: the first contacts are made
          allocations += testing_support::AllocationCount() - before;
          ++steps;
        }
      }
      benchmark::DoNotOptimize(scene.Roots().back()->Position());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["boxes"] = kRows * (kRows + 1) / 2;
  state.counters["allocs/step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_PyramidSceneObjects)->Unit(benchmark::kMillisecond)->MinTime(3);

// Prints as the console does, and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  app::RegisterAllClasses();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto raw = reporter.times.find("BM_PyramidRawBox2D");
  auto scene = reporter.times.find("BM_PyramidSceneObjects");
  if (raw != reporter.times.end() && scene != reporter.times.end() && raw->second > 0)
    std::printf("pyramid of %d boxes, %d steps: raw Box2D %.2f ms, scene objects %.2f ms, ratio %.3f\n",
                kRows * (kRows + 1) / 2, kSteps, raw->second, scene->second, scene->second / raw->second);
  benchmark::Shutdown();
  return 0;
}
