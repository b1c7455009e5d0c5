#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct WorldTransform {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  bool Mirrored() const { return (scale.x < 0) != (scale.y < 0); }
};

WorldTransform WorldOf(const GameObject& o) {
  WorldTransform local{o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
  const GameObject* parent = o.Parent();
  if (!parent) return local;
  WorldTransform p = WorldOf(*parent);
  Vec2 offset = Rotate({local.position.x * p.scale.x, local.position.y * p.scale.y}, p.rotation);
  WorldTransform w;
  w.position = {p.position.x + offset.x, p.position.y + offset.y, p.position.z + local.position.z * p.scale.z};
  w.rotation = p.rotation + (p.Mirrored() ? -local.rotation : local.rotation);
  w.scale = {p.scale.x * local.scale.x, p.scale.y * local.scale.y, p.scale.z * local.scale.z};
  return w;
}

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), tag_(Intern("Untagged")) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  if (was == now || !scene_->HooksRun(*this) || destroyPending_) return;
  if (now) scene_->Activate(*this);
  else scene_->Deactivate(*this);
}

Vec3 GameObject::Position() const { return WorldOf(*this).position; }
float GameObject::Rotation() const { return WorldOf(*this).rotation; }
Vec3 GameObject::Scale() const { return WorldOf(*this).scale; }

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  WorldTransform p = WorldOf(*parent_);
  Vec2 d = Rotate({world.x - p.position.x, world.y - p.position.y}, -p.rotation);
  localPosition_ = {SafeDivide(d.x, p.scale.x), SafeDivide(d.y, p.scale.y),
                    SafeDivide(world.z - p.position.z, p.scale.z)};
}

void GameObject::SetRotation(float worldDegrees) {
  if (!parent_) {
    localRotation_ = worldDegrees;
    return;
  }
  WorldTransform p = WorldOf(*parent_);
  float d = worldDegrees - p.rotation;
  localRotation_ = p.Mirrored() ? -d : d;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  WorldTransform w = WorldOf(*this);
  Vec2 r = Rotate({local.x * w.scale.x, local.y * w.scale.y}, w.rotation);
  return {w.position.x + r.x, w.position.y + r.y};
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  WorldTransform w = WorldOf(*this);
  Vec2 d = Rotate({world.x - w.position.x, world.y - w.position.y}, -w.rotation);
  return {SafeDivide(d.x, w.scale.x), SafeDivide(d.y, w.scale.y)};
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("SetParent: " + name_ + " cannot become a child of its own descendant");
    return;
  }
  bool was = ActiveInHierarchy();
  WorldTransform w = WorldOf(*this);
  scene_->DetachFromParent(*this);
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  else scene_->roots_.push_back(this);
  if (keepWorld) {
    SetPosition(w.position);
    SetRotation(w.rotation);
    if (parent) {
      Vec3 ps = parent->Scale();
      localScale_ = {SafeDivide(w.scale.x, ps.x), SafeDivide(w.scale.y, ps.y), SafeDivide(w.scale.z, ps.z)};
    } else {
      localScale_ = w.scale;
    }
  }
  bool now = ActiveInHierarchy();
  if (was == now || !scene_->HooksRun(*this) || destroyPending_) return;
  if (now) scene_->Activate(*this);
  else scene_->Deactivate(*this);
}

size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<size_t>(it - list.begin());
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    const GameObject* next = nullptr;
    for (GameObject* c : current->children_)
      if (c->name_ == segment) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

Component* GameObject::GetComponent(const ClassInfo& type) const {
  for (const auto& c : components_)
    if (c->Class()->IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(const ClassInfo& type) {
  if (!type.isComponent || !type.create) return nullptr;
  std::unique_ptr<Object> made = type.create();
  auto* raw = static_cast<Component*>(made.release());
  AttachComponent(std::unique_ptr<Component>(raw));
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.hooks_ = c.Class()->hooks;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

void GameObject::SendMessage(NameId method, const Value& argument) const {
  if (!ActiveInHierarchy()) return;
  // Index loop: a receiver may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) InvokeMethod(*components_[i], method, argument);
}

void GameObject::SendMessage(std::string_view method, const Value& argument) const {
  if (NameId id = FindName(method)) SendMessage(id, argument);
}

void GameObject::SendMessageUpwards(NameId method, const Value& argument) const {
  for (const GameObject* o = this; o; o = o->parent_) o->SendMessage(method, argument);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& argument) const {
  if (NameId id = FindName(method)) SendMessageUpwards(id, argument);
}

bool InvokeMethod(Object& target, NameId method, const Value& argument) {
  const ClassInfo* cls = target.Class();
  if (!cls) return false;
  const MethodInfo* m = cls->FindMethod(method);
  if (!m) return false;
  if (m->invoke(target, argument)) return true;
  Log::Error(cls->name + "." + m->name + " takes " + ArgKindName(m->arg) + ", not " + KindName(argument.GetKind()));
  return false;
}

}  // namespace engine
