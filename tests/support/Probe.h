#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/scene/EventHook.h"
#include "engine/scene/ObjectTemplate.h"

namespace testing_support {

// Every hook call of every Probe, "Name.Hook", in order.
std::vector<std::string>& Journal();

// A component that records its hooks and carries one field of each kind, for engine tests.
class Probe : public engine::Component {
  ENGINE_CLASS(Probe, engine::Component)

 public:
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string label;
  engine::Vec3 offset;
  engine::Color tint;
  engine::LayerMask mask;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> other;
  std::vector<int> numbers;
  const engine::ObjectTemplate* spawn = nullptr;
  engine::EventHook onPoke;

  // What the methods received.
  float lastFloat = 0;
  int lastInt = 0;
  std::string lastText;
  int frames = 0;
  int physicsSteps = 0;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void OnPointerClick(const engine::PointerEvent&) override;

  void TakeFloat(float v) { lastFloat = v; }
  void TakeInt(int v) { lastInt = v; }
  void TakeText(std::string v) { lastText = std::move(v); }
  void Poke() { Journal().push_back(Name() + ".Poke"); }
  void Poked() { onPoke.Invoke(); }

  engine::Sequence Steps();    // +1 to count after 0.5 s scaled, then after 0.5 s real
  engine::Sequence Forever();  // +1 to count every frame

 private:
  void Note(const char* hook);
};

// A component without hooks, to check that hook lists stay empty.
class Quiet : public engine::Component {
  ENGINE_CLASS(Quiet, engine::Component)

 public:
  int value = 0;
};

}  // namespace testing_support
