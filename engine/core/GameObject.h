#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MethodInfo.h"
#include "engine/core/Names.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Scene;
struct ClassInfo;

// The one error line of a method called with an argument it cannot take.
void ReportWrongArgument(const Object& target, const MethodInfo& method, const Value& argument);

enum class WatchChannel : uint8_t { Physics, Render };
constexpr int kWatchChannels = 2;

// A named object of a scene: tag, layer, own active flag, a transform (local position,
// rotation about z in degrees, scale; parent and ordered children) and its components.
class GameObject final : public Object {
 public:
  using ComponentList = std::vector<std::unique_ptr<Component>, ObjectBlockAllocator<std::unique_ptr<Component>>>;
  // In ObjectBlocks as the components: an object that takes its first child in play (a platform
  // the player lands on) takes no heap memory for it.
  using ChildList = std::vector<GameObject*, ObjectBlockAllocator<GameObject*>>;

  ~GameObject() override;

  // Names are interned: objects share the text, and finding one by name compares ids.
  const std::string& Name() const { return NameText(name_); }
  NameId NameKey() const { return name_; }
  void SetName(std::string_view name) { name_ = Intern(name); }
  NameId Tag() const { return tag_; }
  const std::string& TagText() const { return NameText(tag_); }
  void SetTag(NameId tag) { tag_ = tag; }
  void SetTag(std::string_view tag) { tag_ = Intern(tag); }
  bool CompareTag(NameId tag) const { return tag_ == tag; }
  bool CompareTag(std::string_view tag) const { return NameText(tag_) == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs the enabled/disabled hooks of the objects whose active-in-hierarchy changes;
  // deactivation also ends their timed sequences.
  void SetActive(bool active);
  // True from Destroy until the object is gone at the end of the frame.
  bool IsBeingDestroyed() const { return destroyPending_; }

  // Transform. World values are kept until this object or an ancestor changes, so reading
  // them costs nothing more than reading the local ones.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 Position() const { return World().position; }
  void SetPosition(Vec3 world);
  float Rotation() const { return World().rotation; }
  void SetRotation(float worldDegrees);
  // The product of the scales of this object and its ancestors.
  Vec3 Scale() const { return World().scale; }
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject* Parent() const { return parent_; }
  // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
  void SetParent(GameObject* parent, bool keepWorld = true);
  bool IsChildOf(const GameObject* ancestor) const;
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const ChildList& Children() const { return children_; }
  size_t SiblingIndex() const;
  // A descendant by relative path ("Arm/Hand"), first match at each step; "" is this one.
  GameObject* FindChild(std::string_view path) const;
  // The path from the scene root, "HUD/Coins".
  std::string Path() const;
  // The same, added to the end of `out` (a kept buffer: nothing is allocated once it has room).
  void AppendPath(std::string& out) const;

  // Components.
  const ComponentList& Components() const { return components_; }
  // Type tests go through the class registry (see AsA in Component.h); defined there.
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // On this object or a descendant, depth first; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const ClassInfo& type) const;
  template <class T>
  T* AddComponent();
  Component* AddComponent(const ClassInfo& type);
  // Room for `count` components, when a builder knows how many are coming.
  void ReserveComponents(size_t count);

  // Named messages: calls the method of that name on every component of this object (and,
  // upwards, of each ancestor). Inactive objects receive nothing; no receiver is no error.
  void SendMessage(NameId method, const Value& argument = {}) const {
    if (activeInHierarchy_) Deliver(RouteOf(method), argument);
  }
  void SendMessage(std::string_view method, const Value& argument = {}) const;
  void SendMessageUpwards(NameId method, const Value& argument = {}) const;
  void SendMessageUpwards(std::string_view method, const Value& argument = {}) const;

  Scene& GetScene() const { return *scene_; }

  // For systems that mirror objects elsewhere (the physics world, the renderer's culling): an
  // object watched on a channel whose world transform, parent or layer changes is put once on
  // its scene's list of changed objects of that channel (Scene::TakeChangedObjects). Each
  // channel has its own list, taken at its own pace. Watching and unwatching are counted.
  void Watch(WatchChannel channel);
  void Unwatch(WatchChannel channel);
  // Puts a watched object on its lists as a transform change would: a component changed
  // something its watchers mirror (a collider's shape).
  void MarkChanged() { ReportChange(); }

 private:
  friend class Scene;
  struct WorldTransform {
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    float cos = 1, sin = 0;  // of the rotation
    bool Mirrored() const { return (scale.x < 0) != (scale.y < 0); }
    Vec2 Rotate(Vec2 v) const { return {v.x * cos - v.y * sin, v.x * sin + v.y * cos}; }
    Vec2 Unrotate(Vec2 v) const { return {v.x * cos + v.y * sin, -(v.x * sin) + v.y * cos}; }
  };

  GameObject(Scene& scene, std::string_view name);
  void AttachComponent(std::unique_ptr<Component> component);
  const WorldTransform& World() const {
    if (!worldValid_) ComputeWorld();
    return world_;
  }
  void ComputeWorld() const;
  // Brings the active-in-hierarchy flags of this object and its descendants up to date.
  void RefreshActive();

  // A named message's receivers on this object, found once per method name and kept until
  // the object's components change. The first receiver travels with its route, so the common
  // message of one receiver is delivered inline without a second lookup.
  struct Receiver {
    Object* target;  // the component
    const MethodInfo* method;
    uint32_t index;  // in components_
  };
  struct Route {
    NameId method;
    uint32_t first, count;  // in receivers_
    Receiver lead;          // a copy of the first, when there is one
  };
  const Route& RouteOf(NameId method) const {
    for (const Route& r : routes_)
      if (r.method == method) return r;
    return AddRoute(method);
  }
  const Route& AddRoute(NameId method) const;
  void Deliver(const Route& route, const Value& argument) const {
    if (route.count != 1) {
      if (route.count != 0) DeliverToEach(route, argument);
      return;
    }
    // Copied before the call, which may forget the routes.
    const Receiver lead = route.lead;
    const NameId method = route.method;
    const uint32_t version = componentsVersion_;
    if (!lead.method->invoke(*lead.target, argument)) [[unlikely]]
      ReportWrongArgument(*lead.target, *lead.method, argument);
    if (componentsVersion_ != version) [[unlikely]]
      DeliverAfter(lead.index, method, argument);
  }
  void DeliverToEach(const Route& route, const Value& argument) const;
  // A receiver added components: the components after `index` are looked at as they are now.
  void DeliverAfter(uint32_t index, NameId method, const Value& argument) const;
  void ForgetRoutes() {
    routes_.clear();
    receivers_.clear();
    ++componentsVersion_;
  }
  // This object and its descendants must compute their world transforms anew.
  void InvalidateWorld();
  void ReportChange();

  Scene* scene_;
  NameId name_;
  NameId tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool built_ = false;  // hooks run only once the object is fully built
  bool destroyPending_ = false;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable bool worldValid_ = false;                     // invalid: so are the descendants' (see InvalidateWorld)
  uint8_t watchedChannels_ = 0, reportedChannels_ = 0;  // bit per channel
  uint16_t watchers_[kWatchChannels] = {};
  mutable WorldTransform world_;
  GameObject* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  mutable std::vector<Route, ObjectBlockAllocator<Route>> routes_;
  mutable std::vector<Receiver, ObjectBlockAllocator<Receiver>> receivers_;
  uint32_t componentsVersion_ = 0;
  size_t ownerIndex_ = 0;  // position in the scene's ownership list
};

// Calls a registered method by name on one object (component or data asset), converting
// the argument; logs one error line when the argument does not fit.
bool InvokeMethod(Object& target, NameId method, const Value& argument);

}  // namespace engine
