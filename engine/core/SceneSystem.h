#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Scene;

// The systems every scene has, in the order the scene makes them and each stage of the frame
// calls them. This list is the one place that order is written: a new system takes the slot
// where its stages must fall among the others' (see docs/architecture.md, "The frame").
enum class SystemSlot : uint8_t {
  // AfterInput: the open menus take the keyboard and controllers before anything else reads them.
  UI,
  // PhysicsStep: the Box2D world (transforms pushed, world step, joint breaks, contact hooks).
  Physics,
  // Animate: the animators come before the particles, so an effect that an animation event
  // starts moves in the frame it starts.
  Animators,
  // Animate: the particle effects that are playing.
  Render,
  // EndFrame: the live virtual camera takes the main camera once everything of the frame has
  // moved, just before the picture is drawn.
  Cameras,
  Count
};
constexpr size_t kSystemSlots = static_cast<size_t>(SystemSlot::Count);

// A per-scene service that takes part in the frame (the physics world, the animators). The
// scene makes one of each registered system when it is made; components find theirs with
// Scene::System<T>() and register with it themselves. A system class names its slot
// (`static constexpr SystemSlot kSlot`) and its module registers it with one
// SceneSystems::Register line in its registration file (Classes.cpp).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // The scene's "settings" object was set (scene loading does this before any object).
  virtual void SettingsChanged() {}
  // Once the frame's input is in, before anything else reads it (menus that take the keyboard
  // and controller).
  virtual void AfterInput() {}
  // After the every-physics-step hooks, once per physics step.
  virtual void PhysicsStep(float step) { (void)step; }
  // Once per frame with the scaled frame time.
  virtual void Animate(float dt) { (void)dt; }
  // After deferred destroys, before the picture.
  virtual void EndFrame() {}
};

// The stages a system takes part in: the scene calls a stage only on the systems whose class
// overrides it, as with component hooks.
enum SystemStage : uint8_t {
  kAfterInputStage = 1 << 0,
  kPhysicsStage = 1 << 1,
  kAnimateStage = 1 << 2,
  kEndFrameStage = 1 << 3,
};

// The process's catalog of systems: one factory per slot, given by the module that owns it.
// Registering again changes nothing.
class SceneSystems {
 public:
  using Factory = std::unique_ptr<SceneSystem> (*)(Scene&);
  struct Entry {
    Factory make = nullptr;
    uint8_t stages = 0;
    const char* name = nullptr;
  };

  template <class T>
  static bool Register(const char* name) {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    Set(T::kSlot, Entry{[](Scene& scene) -> std::unique_ptr<SceneSystem> { return std::make_unique<T>(scene); },
                        StagesOf<T>(), name});
    return true;
  }
  static const Entry& At(size_t slot);
  // The slots no module filled, by name ("" when every one is filled): start-up reports them.
  static std::string Missing();

  template <class T>
  static constexpr uint8_t StagesOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::AfterInput), void (SceneSystem::*)()>) m |= kAfterInputStage;
    if constexpr (!std::is_same_v<decltype(&T::PhysicsStep), void (SceneSystem::*)(float)>) m |= kPhysicsStage;
    if constexpr (!std::is_same_v<decltype(&T::Animate), void (SceneSystem::*)(float)>) m |= kAnimateStage;
    if constexpr (!std::is_same_v<decltype(&T::EndFrame), void (SceneSystem::*)()>) m |= kEndFrameStage;
    return m;
  }

 private:
  static void Set(SystemSlot slot, Entry entry);
};

const char* SystemSlotName(SystemSlot slot);

}  // namespace engine
