#pragma once

#include <cassert>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;    // engine/physics
struct Collision;  // engine/physics
struct PointerEvent {
  Vec2 screenPosition;
  int pointerId = 0;
};
enum class PointerPhase { Down, Up, Click };

// Where a component is in its life. The scene moves it along; the component's own switch
// (Enabled) is apart from it and outlasts every change.
enum class ComponentState : uint8_t {
  Attached,  // its object has not been active since it was added: no hook has run
  Created,   // its created hook ran; not live, and its first frame is still to come
  Starting,  // live (its enabled hook ran); its first frame is still to come
  Running,   // live and past its first frame
  Stopped,   // past its first frame, no longer live (disabled, or its object inactive)
};

// Base of every engine and game component. The optional hooks below are called by the
// engine only on classes that override them (see ClassInfo::hooks): a hook a class does not
// define costs nothing.
class Component : public Object {
 public:
  using Base = void;
  static constexpr const char* kClassName = "Component";
  static void Describe(ClassBuilder<Component>& c);
  const ClassInfo* Class() const override;

  ~Component() override;

  GameObject& Owner() const { return *owner_; }
  Scene& GetScene() const { return owner_->GetScene(); }
  const std::string& Name() const { return owner_->Name(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and its enabled hook has run.
  bool IsActiveAndEnabled() const { return state_ == ComponentState::Starting || state_ == ComponentState::Running; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Timed sequences of this component. They end when its object is destroyed or deactivated.
  SequenceId StartSequence(Sequence sequence);
  SequenceId StartSequence(std::string_view name, const Value& argument = {});
  void StopSequence(SequenceId id);
  void StopSequence(std::string_view name);
  void StopAllSequences();

  // Delayed and repeating calls of a method of this component by name, in scaled time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Hooks.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionBegin(const Collision& collision) { (void)collision; }
  virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
  virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
  virtual void OnPointerClick(const PointerEvent& event) { (void)event; }

  bool HasHook(uint32_t hook) const { return (hooks_ & hook) != 0; }
  // The one question every caller of a hook asks first: does the class override `hook`, and
  // is the component live? The per-frame and per-step hooks wait for the first-frame hook too.
  bool Reaches(uint32_t hook) const {
    if (!(hooks_ & hook)) return false;
    constexpr uint32_t kAfterFirstFrame = Hook::Frame | Hook::LateFrame | Hook::PhysicsStep;
    return (hook & kAfterFirstFrame) ? state_ == ComponentState::Running : IsActiveAndEnabled();
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class SequenceRunner;

  bool Created() const { return state_ != ComponentState::Attached; }
  bool Started() const { return state_ == ComponentState::Running || state_ == ComponentState::Stopped; }

  GameObject* owner_ = nullptr;
  uint32_t runningSequences_ = 0;  // so that stopping a component's sequences scans only when it has some
  bool madeDelayedCalls_ = false;  // likewise for cancelling its delayed calls
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  ComponentState state_ = ComponentState::Attached;
  // Its destroy is booked for the end of the frame: nothing more starts for it (no enabled or
  // first-frame hook), while what already reaches it goes on until then.
  bool ending_ = false;
  int32_t frameSlot_ = -1, lateSlot_ = -1, physicsSlot_ = -1;  // positions in the scene's hook lists
};

// The component as a T, or nullptr when its class is not T or derived from it. T is a
// registered class, or an interface its implementing classes declare (Implements<T>); only
// an unregistered component class (a test's helper) is looked for with dynamic_cast.
template <class T>
T* AsA(Component& c) {
  const ClassInfo* known = c.KnownClass();
  const ClassInfo& cls = known ? *known : *c.Class();
  if constexpr (RegisteredClass<T>) {
    return cls.IsA(ClassOf<T>()) ? static_cast<T*>(&c) : nullptr;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(&c);
  } else {
    T* found = static_cast<T*>(cls.CastToInterface(InterfaceKey<T>(), c));
    assert((found || !dynamic_cast<T*>(&c)) && "the component's class must declare Implements<T>() in Describe");
    return found;
  }
}
template <class T>
const T* AsA(const Component& c) {
  return AsA<T>(const_cast<Component&>(c));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (T* t = AsA<T>(*c)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (T* t = AsA<T>(*c)) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children_)
    if (includeInactive || child->ActiveSelf())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  GetComponents<T>(out);
  for (GameObject* child : children_)
    if (includeInactive || child->ActiveSelf()) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  auto component = std::make_unique<T>();
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

}  // namespace engine
