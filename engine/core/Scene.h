#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;
struct PointerEvent;
enum class PointerPhase;

// Owns the objects of one loaded scene, runs their hooks in frame order, and keeps their
// timed sequences and delayed calls.
class Scene {
 public:
  explicit Scene(std::string name = "", int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  // The "settings" object of the scene file (gravity and the like), read by the systems.
  const nlohmann::json& Settings() const { return settings_; }
  void SetSettings(nlohmann::json settings);

  // A new object. While the scene is not started, or inside a Build, no hook runs yet.
  GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);

  // Objects made between BeginBuild and EndBuild get their hooks only at EndBuild, once
  // their fields and references are all set (templates and scene loading use this).
  void BeginBuild();
  void EndBuild();
  // Runs the created/enabled hooks of every active object: the scene is live from now on.
  void Start();
  bool Started() const { return started_; }
  // True while the scene is being unloaded: its objects are going one by one, and systems
  // should not call anyone back about it.
  bool TearingDown() const { return tearingDown_; }

  // Destroyed at the end of this frame, or after `delay` seconds of scaled time.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);

  // The first active object in scene order with this name / tag.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(NameId tag) const;
  GameObject* FindWithTag(std::string_view tag) const { return FindWithTag(FindName(tag)); }
  void FindAllWithTag(NameId tag, std::vector<GameObject*>& out) const;
  // An object by path from the scene root ("HUD/Coins"), active or not.
  GameObject* FindPath(std::string_view path) const;
  // The first component of this class on an active object, in scene order.
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    VisitActive([&](GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  Component* FindComponent(const ClassInfo& type) const;
  const std::vector<GameObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Visits objects depth first in scene order; the visitor returns false to stop.
  template <class F>
  void VisitAll(F&& visit) const {
    for (GameObject* r : roots_)
      if (!VisitTree(*r, visit, false)) return;
  }
  template <class F>
  void VisitActive(F&& visit) const {
    for (GameObject* r : roots_)
      if (r->ActiveSelf() && !VisitTree(*r, visit, true)) return;
  }

  SequenceRunner& Sequences() { return sequences_; }

  // The objects watched on `channel` (GameObject::Watch) changed since the last call, each
  // once, in the order of their first change; the list holds until the next call for the
  // channel. Each comes back with its world transform computed, so that a later change
  // reaches it again.
  std::span<const Ref<GameObject>> TakeChangedObjects(WatchChannel channel);

  // Delivers a pointer press, release or click to the live components of one object that
  // take it. False when the object is inactive (inactive objects take no pointers).
  bool DeliverPointer(GameObject& target, PointerPhase phase, const PointerEvent& event);

  // Delayed calls by method name (no argument), in scaled time.
  void AddDelayedCall(Component& target, NameId method, float delay, float period, bool repeating);
  void CancelDelayedCalls(const Component& target, NameId method = kNoName);
  bool HasDelayedCall(const Component& target, NameId method) const;

  // The scene's systems, made with it in the order of SystemSlot; each is found by its slot.
  template <class T>
  T* System() const {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    return static_cast<T*>(systems_[static_cast<size_t>(T::kSlot)].get());
  }

  // The frame, in the order the runtime calls these.
  void AfterInputSystems();
  void FlushFirstFrames();
  void CallPhysicsStep();
  void StepSystemsPhysics(float step);
  void CallFrame();
  void TickSequences() { sequences_.Tick(); }
  void TickDelayedCalls();
  void AnimateSystems(float dt);
  void CallLateFrame();
  void ProcessDestroys();
  void EndFrameSystems();

 private:
  friend class GameObject;
  friend class Component;

  template <class F>
  static bool VisitTree(GameObject& o, F&& visit, bool activeOnly) {
    if (!visit(o)) return false;
    for (GameObject* c : o.children_)
      if ((!activeOnly || c->activeSelf_) && !VisitTree(*c, visit, activeOnly)) return false;
    return true;
  }

  bool HooksRun(const GameObject& o) const { return started_ && o.built_; }
  void MakeSystems();
  void OnComponentAttached(Component& c);
  void Activate(GameObject& o);    // o became active in hierarchy
  void Deactivate(GameObject& o);  // o stopped being active in hierarchy
  void CreateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void ForgetComponent(Component& c);
  void MarkBuilt(GameObject& o);
  void CompactHookLists();
  // Takes o off its parent's children or the roots, nothing more: a destroyed object goes at
  // once, and SetParent refreshes activity and world transforms when o is linked again.
  void DetachFromParent(GameObject& o);

  std::string name_;
  int buildIndex_;
  nlohmann::json settings_ = nlohmann::json::object();
  bool started_ = false;
  bool tearingDown_ = false;
  int building_ = 0;
  std::vector<GameObject*> pendingBuilt_;
  std::vector<GameObject*> spareTops_;  // EndBuild's list of the tops of what was built, kept for its room
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Per channel, the list being filled and the one last taken: they trade places at each take.
  std::vector<Ref<GameObject>> changedObjects_[kWatchChannels];
  std::vector<Ref<GameObject>> takenObjects_[kWatchChannels];
  size_t watchedObjects_[kWatchChannels] = {};
  // Each object is on a list at most once, so room for every watched one means no list
  // ever grows in play. The room at least doubles when it grows: objects made one by one in
  // play do not each move the list.
  static void RoomFor(std::vector<Ref<GameObject>>& list, size_t count) {
    if (list.capacity() < count) list.reserve(count > 2 * list.capacity() ? count : 2 * list.capacity());
  }
  void CountWatched(int channel, int delta) {
    watchedObjects_[channel] += static_cast<size_t>(delta);
    RoomFor(changedObjects_[channel], watchedObjects_[channel]);
  }
  std::vector<Component*> frameList_, lateList_, physicsList_;
  bool hookListsDirty_ = false;
  std::vector<Ref<Component>> pendingFirstFrame_;
  std::vector<Ref<Component>> firstFramesTaken_;  // the room of the last flushed queue

  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<GameObject*> destroyScratch_;
  std::vector<Ref<GameObject>> destroyingObjects_;  // the rooms of the last queues taken
  std::vector<Ref<Component>> destroyingComponents_;

  struct DelayedCall {
    Ref<Component> target;
    NameId method;
    double due;
    float period;
    bool repeating;
  };
  std::vector<DelayedCall> delayedCalls_;

  SequenceRunner sequences_;
  std::array<std::unique_ptr<SceneSystem>, kSystemSlots> systems_;  // by slot
  // Per stage, the systems that take part in it, in slot order.
  struct StageSystems {
    std::array<SceneSystem*, kSystemSlots> items{};
    size_t count = 0;
  };
  StageSystems afterInput_, physicsStep_, animate_, endFrame_;
};

}  // namespace engine
