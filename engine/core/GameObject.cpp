/*
 * Implements the scene's object tree: active flags, transforms, parenting, components and named
 * messages. Setters change local values and mark world transforms invalid down the tree; the next
 * reader computes them, parents first. The same walk puts watched objects on the scene's changed
 * lists. Activation updates the flags of the whole subtree before the scene is asked to run hooks.
 * Messages go through routes cached per method name, which are dropped when a component is
 * attached, even in the middle of a delivery.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A parent scaled to 0 on an axis has no inverse there; 0 keeps infinities and NaN out of the
// local values.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

GameObject::GameObject(Scene& scene, std::string_view name)
    : scene_(&scene), name_(Intern(name)), tag_(Intern("Untagged")) {}

GameObject::~GameObject() = default;

// Reads the parent's stored flag, so the parent must be up to date first; the walk therefore runs
// from the top down.
void GameObject::RefreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nor do the descendants' change
  activeInHierarchy_ = now;
  for (GameObject* child : children_) child->RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActive();
  bool now = ActiveInHierarchy();
  // Under an inactive parent the own flag changes but the effective one does not, so no hooks run.
  if (was == now || !scene_->HooksRun(*this) || destroyPending_) return;
  if (now) scene_->Activate(*this);
  else scene_->Deactivate(*this);
}

void GameObject::ComputeWorld() const {
  WorldTransform& w = world_;
  if (!parent_) {
    w.position = localPosition_;
    w.rotation = localRotation_;
    w.scale = localScale_;
  } else {
    const WorldTransform& p = parent_->World();
    // Scale first, then rotate, then move: with the parent at (10, 0), turned 90 degrees and
    // scaled by 2, local (3, 0) becomes (6, 0), then (0, 6), and ends at (10, 6).
    Vec2 offset = p.Rotate({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y});
    w.position = {p.position.x + offset.x, p.position.y + offset.y, p.position.z + localPosition_.z * p.scale.z};
    // A parent flipped on exactly one of x and y reverses the sense of turning, so a local 30
    // degrees counts as -30. SetRotation undoes this with the same test.
    w.rotation = p.rotation + (p.Mirrored() ? -localRotation_ : localRotation_);
    w.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
  }
  if (w.rotation == 0) {
    w.cos = 1;
    w.sin = 0;
  } else {
    float r = w.rotation * kDegToRad;
    w.cos = std::cos(r);
    w.sin = std::sin(r);
  }
  worldValid_ = true;
}

// An invalid object's descendants are all invalid too (a world transform is computed from
// its parent's, which is computed first), so the walk stops at objects already invalid.
void GameObject::InvalidateWorld() {
  // Comes before the validity test: an object whose world values nobody has read since the last
  // change must still be able to report a new one.
  ReportChange();
  if (!worldValid_) return;
  worldValid_ = false;
  for (GameObject* child : children_) child->InvalidateWorld();
}

void GameObject::ReportChange() {
  // Channels watched but not yet reported. With watched bits 11 and reported bits 01, only 10 is
  // due, so no list gets the object twice.
  uint8_t due = watchedChannels_ & ~reportedChannels_;
  if (!due) return;
  reportedChannels_ |= due;
  for (int channel = 0; channel < kWatchChannels; ++channel)
    if (due & (1u << channel)) scene_->changedObjects_[channel].emplace_back(this);
}

void GameObject::Watch(WatchChannel channel) {
  const int c = static_cast<int>(channel);
  // Only the first watcher of a channel sets the bit and counts in the scene; Unwatch reverses
  // both when the last one leaves and ignores surplus calls.
  if (watchers_[c]++ == 0) scene_->CountWatched(c, +1);
  watchedChannels_ |= static_cast<uint8_t>(1u << c);
  // Valid from now on, so that a change above it reaches it (see InvalidateWorld).
  World();
}

void GameObject::Unwatch(WatchChannel channel) {
  const int c = static_cast<int>(channel);
  if (watchers_[c] > 0 && --watchers_[c] == 0) {
    watchedChannels_ &= static_cast<uint8_t>(~(1u << c));
    scene_->CountWatched(c, -1);
  }
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  ReportChange();
}

void GameObject::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  InvalidateWorld();
}

void GameObject::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  InvalidateWorld();
}

void GameObject::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  InvalidateWorld();
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) return SetLocalPosition(world);
  const WorldTransform& p = parent_->World();
  // The steps of ComputeWorld in reverse order. In its example, world (10, 6) gives the offset (0,
  // 6), turned back to (6, 0) and divided by 2 to local (3, 0).
  Vec2 d = p.Unrotate({world.x - p.position.x, world.y - p.position.y});
  SetLocalPosition(
      {SafeDivide(d.x, p.scale.x), SafeDivide(d.y, p.scale.y), SafeDivide(world.z - p.position.z, p.scale.z)});
}

void GameObject::SetRotation(float worldDegrees) {
  if (!parent_) return SetLocalRotation(worldDegrees);
  const WorldTransform& p = parent_->World();
  float d = worldDegrees - p.rotation;
  SetLocalRotation(p.Mirrored() ? -d : d);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  const WorldTransform& w = World();
  Vec2 r = w.Rotate({local.x * w.scale.x, local.y * w.scale.y});
  return {w.position.x + r.x, w.position.y + r.y};
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  const WorldTransform& w = World();
  Vec2 d = w.Unrotate({world.x - w.position.x, world.y - w.position.y});
  return {SafeDivide(d.x, w.scale.x), SafeDivide(d.y, w.scale.y)};
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the recursive walks over parents and children endless.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("SetParent: " + Name() + " cannot become a child of its own descendant");
    return;
  }
  bool was = ActiveInHierarchy();
  // Copied before detaching, while the old parent still determines it; computed later it would
  // follow the new parent.
  const WorldTransform w = World();
  scene_->DetachFromParent(*this);
  parent_ = parent;
  // The object becomes the last sibling, whatever its place was before.
  if (parent) parent->children_.push_back(this);
  else scene_->roots_.push_back(this);
  RefreshActive();
  InvalidateWorld();
  if (keepWorld) {
    SetPosition(w.position);
    SetRotation(w.rotation);
    if (parent) {
      // World scale is a plain product along the ancestors, so division recovers the local one:
      // world 3 under a parent of 2 gives 1.5.
      Vec3 ps = parent->Scale();
      SetLocalScale({SafeDivide(w.scale.x, ps.x), SafeDivide(w.scale.y, ps.y), SafeDivide(w.scale.z, ps.z)});
    } else {
      SetLocalScale(w.scale);
    }
  }
  bool now = ActiveInHierarchy();
  // Hooks wait until the move is complete, so they see the new parent and the final transform.
  if (was == now || !scene_->HooksRun(*this) || destroyPending_) return;
  if (now) scene_->Activate(*this);
  else scene_->Deactivate(*this);
}

size_t GameObject::SiblingIndex() const {
  auto indexIn = [this](const auto& list) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
  };
  return parent_ ? indexIn(parent_->children_) : indexIn(scene_->roots_);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." segments stay where they are, so "Arm//./Hand" finds the same object as
    // "Arm/Hand".
    if (segment.empty() || segment == ".") continue;
    const NameId wanted = FindName(segment);  // a text never interned names no object
    if (wanted == kNoName) return nullptr;
    const GameObject* next = nullptr;
    // The first match is final: if two children are named "Arm" and only the second has a "Hand",
    // "Arm/Hand" finds nothing.
    for (GameObject* c : current->children_)
      if (c->name_ == wanted) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path;
  AppendPath(path);
  return path;
}

void GameObject::AppendPath(std::string& out) const {
  if (parent_) {
    parent_->AppendPath(out);
    out += '/';
  }
  out += Name();
}

Component* GameObject::GetComponent(const ClassInfo& type) const {
  // The first in order of attachment wins, and a component of a derived class also matches.
  for (const auto& c : components_)
    if (c->KnownClass()->IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(const ClassInfo& type) {
  if (!type.isComponent || !type.create) return nullptr;
  std::unique_ptr<Object> made = type.create();
  // The cast relies on the isComponent test above. Ownership is released here and taken up again
  // by the pointer given to AttachComponent.
  auto* raw = static_cast<Component*>(made.release());
  AttachComponent(std::unique_ptr<Component>(raw));
  return raw;
}

void GameObject::ReserveComponents(size_t count) { components_.reserve(count); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // Owner, class and hooks are set before the scene hears of the component. The reference stays
  // good after the move, which hands over only the pointer.
  c.knownClass_ = c.Class();
  c.hooks_ = c.knownClass_->hooks;
  components_.push_back(std::move(component));
  ForgetRoutes();
  scene_->OnComponentAttached(c);
}

const GameObject::Route& GameObject::AddRoute(NameId method) const {
  // A route's receivers lie side by side: with 3 already stored, two matches give first 3 and
  // count 2. A method nobody has is kept too, with count 0, which saves searching again.
  Route route{method, static_cast<uint32_t>(receivers_.size()), 0, {}};
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (const MethodInfo* m = c.KnownClass()->FindMethod(method)) {
      receivers_.push_back({&c, m, static_cast<uint32_t>(i)});
      ++route.count;
    }
  }
  if (route.count != 0) route.lead = receivers_[route.first];
  routes_.push_back(route);
  return routes_.back();
}

void GameObject::DeliverToEach(const Route& route, const Value& argument) const {
  const NameId method = route.method;
  // Copied because a receiver may send another message or attach a component, and either can move
  // or clear the routes.
  const uint32_t first = route.first, count = route.count;
  const uint32_t version = componentsVersion_;
  for (uint32_t k = 0; k < count; ++k) {
    // Copied before the call, which may forget the routes.
    const Receiver r = receivers_[first + k];
    if (!r.method->invoke(*r.target, argument)) ReportWrongArgument(*r.target, *r.method, argument);
    // The stored receivers are gone now, so delivery goes on by component index. If the receiver
    // at 0 attaches a component at 3, then 1, 2 and 3 are tried next.
    if (componentsVersion_ != version) [[unlikely]] {
      DeliverAfter(r.index, method, argument);
      return;
    }
  }
}

void GameObject::DeliverAfter(uint32_t index, NameId method, const Value& argument) const {
  // The size is read anew each round, so components attached during these calls are reached as
  // well.
  for (size_t i = index + 1; i < components_.size(); ++i) InvokeMethod(*components_[i], method, argument);
}

void GameObject::SendMessage(std::string_view method, const Value& argument) const {
  if (NameId id = FindName(method)) SendMessage(id, argument);
}

void GameObject::SendMessageUpwards(NameId method, const Value& argument) const {
  // Inactive objects are skipped without ending the walk, so active ancestors above them still
  // receive the message.
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->activeInHierarchy_) o->Deliver(o->RouteOf(method), argument);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& argument) const {
  if (NameId id = FindName(method)) SendMessageUpwards(id, argument);
}

void ReportWrongArgument(const Object& target, const MethodInfo& method, const Value& argument) {
  Log::Error(target.Class()->name + "." + method.name + " takes " + ArgKindName(method.arg) + ", not " +
             KindName(argument.GetKind()));
}

// False means no class, no such method or an unsuitable argument; only the last is logged.
bool InvokeMethod(Object& target, NameId method, const Value& argument) {
  const ClassInfo* cls = target.Class();
  if (!cls) return false;
  const MethodInfo* m = cls->FindMethod(method);
  if (!m) return false;
  if (m->invoke(target, argument)) return true;
  ReportWrongArgument(target, *m, argument);
  return false;
}

}  // namespace engine
