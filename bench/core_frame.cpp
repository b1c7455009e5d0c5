// The engine's own per-frame cost: hooks, sequences, messages and delayed calls on a scene of
// many objects, and the heap allocations a frame makes in steady state (there should be none).

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace {

class Spinner : public engine::Component {
  ENGINE_CLASS(Spinner, engine::Component)
 public:
  float angle = 0;
  int hits = 0;
  void OnFrame() override { angle += engine::Time::Delta(); }
  void OnPhysicsStep() override { angle *= 0.999f; }
  // Out of line, as a method in another file would be: the reference of a direct call.
  [[gnu::noinline]] void Hit(int amount) { hits += amount; }
  engine::Sequence Pulse() {
    for (;;) {
      co_await engine::Wait(0.1f);
      ++hits;
    }
  }
};

void Spinner::Describe(engine::ClassBuilder<Spinner>& c) { c.Method<&Spinner::Hit>("AddDamage"); }

// Objects that carry a component without hooks: they must cost nothing per frame.
class Inert : public engine::Component {
  ENGINE_CLASS(Inert, engine::Component)
};
void Inert::Describe(engine::ClassBuilder<Inert>&) {}

void BuildScene(engine::Scene& scene, int objects) {
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* o = scene.CreateObject("Spinner " + std::to_string(i));
    o->AddComponent<Spinner>();
    for (int k = 0; k < 4; ++k) scene.CreateObject("Inert", o)->AddComponent<Inert>();
  }
}

void BM_Frame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime;
  engine::Scene scene;
  BuildScene(scene, static_cast<int>(state.range(0)));
  scene.Start();
  std::vector<Spinner*> spinners;
  scene.VisitAll([&](engine::GameObject& o) {
    if (auto* s = o.GetComponent<Spinner>()) spinners.push_back(s);
    return true;
  });
  for (Spinner* s : spinners) s->StartSequence(s->Pulse());
  const engine::NameId addDamage = engine::Intern("AddDamage");

  auto frame = [&] {
    engine::Time::BeginFrame(1.0f / 60.0f);
    scene.FlushFirstFrames();
    scene.CallPhysicsStep();
    scene.CallFrame();
    scene.TickSequences();
    scene.TickDelayedCalls();
    scene.CallLateFrame();
    scene.ProcessDestroys();
    for (size_t i = 0; i < spinners.size(); i += 10)
      spinners[i]->Owner().SendMessageUpwards(addDamage, engine::Value(1));
  };
  for (int i = 0; i < 120; ++i) frame();  // steady state: first frames done, pools warm

  const uint64_t before = testing_support::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(testing_support::AllocationCount() - before) /
                                                      static_cast<double>(frames));
  state.SetItemsProcessed(static_cast<int64_t>(frames) * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000);

// The reference of the message cases: the same method called directly, with the same argument.
void BM_DirectCall(benchmark::State& state) {
  engine::Scene scene;
  Spinner* spinner = scene.CreateObject("Target")->AddComponent<Spinner>();
  scene.Start();
  for (auto _ : state) {
    benchmark::DoNotOptimize(spinner);
    spinner->Hit(1);
  }
}
BENCHMARK(BM_DirectCall);

// A named message to an object whose one component takes it.
void BM_SendMessageOne(benchmark::State& state) {
  engine::Scene scene;
  engine::GameObject* target = scene.CreateObject("Target");
  target->AddComponent<Spinner>();
  scene.Start();
  const engine::NameId addDamage = engine::Intern("AddDamage");
  for (auto _ : state) target->SendMessage(addDamage, engine::Value(1));
}
BENCHMARK(BM_SendMessageOne);

// The same message to an object of four components, as a character has (body, collider,
// sprite, its script): one takes it.
void BM_SendMessageFour(benchmark::State& state) {
  engine::Scene scene;
  engine::GameObject* target = scene.CreateObject("Target");
  for (int i = 0; i < 3; ++i) target->AddComponent<Inert>();
  target->AddComponent<Spinner>();
  scene.Start();
  const engine::NameId addDamage = engine::Intern("AddDamage");
  for (auto _ : state) target->SendMessage(addDamage, engine::Value(1));
}
BENCHMARK(BM_SendMessageFour);

// Four components that all take it: each receiver is a call of its own.
void BM_SendMessageFourReceivers(benchmark::State& state) {
  engine::Scene scene;
  engine::GameObject* target = scene.CreateObject("Target");
  for (int i = 0; i < 4; ++i) target->AddComponent<Spinner>();
  scene.Start();
  const engine::NameId addDamage = engine::Intern("AddDamage");
  for (auto _ : state) target->SendMessage(addDamage, engine::Value(1));
}
BENCHMARK(BM_SendMessageFourReceivers);

// Upwards from a leaf four levels deep; the root takes it, the three below carry a component
// that does not.
void BM_SendMessageUpwards(benchmark::State& state) {
  engine::Scene scene;
  engine::GameObject* leaf = scene.CreateObject("Root");
  leaf->AddComponent<Spinner>();
  for (int depth = 0; depth < 3; ++depth) {
    leaf = scene.CreateObject("Child", leaf);
    leaf->AddComponent<Inert>();
  }
  scene.Start();
  const engine::NameId addDamage = engine::Intern("AddDamage");
  for (auto _ : state) leaf->SendMessageUpwards(addDamage, engine::Value(1));
  state.counters["levels"] = 4;
}
BENCHMARK(BM_SendMessageUpwards);

// Every-frame hooks of 1,000 components through the scene's hook list, against the plain
// virtual-call loop over the same components.
constexpr int kHookComponents = 1000;

void BM_FrameHooks(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < kHookComponents; ++i) scene.CreateObject("Spinner")->AddComponent<Spinner>();
  scene.Start();
  scene.FlushFirstFrames();
  for (auto _ : state) scene.CallFrame();
}
BENCHMARK(BM_FrameHooks);

void BM_VirtualLoop(benchmark::State& state) {
  engine::Scene scene;
  std::vector<engine::Component*> components;
  for (int i = 0; i < kHookComponents; ++i)
    components.push_back(scene.CreateObject("Spinner")->AddComponent<Spinner>());
  scene.Start();
  for (auto _ : state)
    for (engine::Component* c : components) c->OnFrame();
}
BENCHMARK(BM_VirtualLoop);

}  // namespace
