/*
 * Runs the life of a scene's objects and components: building, activation, frame calls, delayed
 * calls and destruction. Objects made during a build wait for the outermost EndBuild, which
 * activates them only once Start has run. Activation creates and enables components and queues new
 * ones for FlushFirstFrames; the Call methods then reach them through the hook lists. Destroy only
 * marks and queues, and ProcessDestroys frees. Hooks may change the scene while it is being
 * walked, so many loops go by index or weak Ref and test state again after a call.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The queues of play (objects to destroy, now or later, delayed calls, first frames to run)
// start with room for a busy frame, so that the first events of a level allocate nothing.
// Delayed calls get more: a behaviour that asks for one each physics step, due a second and a
// half later, keeps about a hundred waiting.
Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
  constexpr size_t kQueueRoom = 64;
  constexpr size_t kDelayedCallRoom = 256;
  for (auto* queue : {&destroyQueue_, &destroyingObjects_}) queue->reserve(kQueueRoom);
  for (auto* queue : {&componentDestroyQueue_, &destroyingComponents_, &pendingFirstFrame_, &firstFramesTaken_})
    queue->reserve(kQueueRoom);
  delayedDestroys_.reserve(kQueueRoom);
  delayedCalls_.reserve(kDelayedCallRoom);
  destroyScratch_.reserve(kQueueRoom);
  MakeSystems();
}

// A system joins each stage whose bit its entry sets, so it may be in several lists; within a
// stage, slot order is the running order.
void Scene::MakeSystems() {
  auto join = [](StageSystems& stage, SceneSystem* system) { stage.items[stage.count++] = system; };
  for (size_t slot = 0; slot < kSystemSlots; ++slot) {
    const SceneSystems::Entry& entry = SceneSystems::At(slot);
    if (!entry.make) continue;  // a program without that module (start-up reports it)
    systems_[slot] = entry.make(*this);
    SceneSystem* system = systems_[slot].get();
    if (entry.stages & kAfterInputStage) join(afterInput_, system);
    if (entry.stages & kPhysicsStage) join(physicsStep_, system);
    if (entry.stages & kAnimateStage) join(animate_, system);
    if (entry.stages & kEndFrameStage) join(endFrame_, system);
  }
}

void Scene::SetSettings(nlohmann::json settings) {
  settings_ = std::move(settings);
  for (auto& system : systems_)
    if (system) system->SettingsChanged();
}

// Objects go while the systems still exist. The stage lists hold plain pointers, so they are
// emptied before the systems, which go in reverse slot order.
Scene::~Scene() {
  tearingDown_ = true;
  sequences_.StopEverything();
  // Roots one by one: the destroyed hooks of one object may still look at the others.
  while (!roots_.empty()) DestroyNow(*roots_.back());
  objects_.clear();
  afterInput_ = physicsStep_ = animate_ = endFrame_ = StageSystems{};
  for (size_t slot = kSystemSlots; slot-- > 0;) systems_[slot].reset();
}

// The scene owns the object through objects_; parents and roots_ hold plain pointers. ownerIndex_
// is its place in objects_, which lets DestroyNow remove it without a search.
GameObject* Scene::CreateObject(std::string_view name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, name));
  GameObject* o = owned.get();
  o->ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  o->parent_ = parent;
  if (parent) parent->children_.push_back(o);
  else roots_.push_back(o);
  o->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (building_ > 0) pendingBuilt_.push_back(o);
  else o->built_ = true;
  return o;
}

// Builds nest: only the EndBuild that brings the count back to zero finishes the batch.
void Scene::BeginBuild() { ++building_; }

void Scene::EndBuild() {
  if (--building_ > 0) return;
  // Taken out, as activating may build more; their room comes back for the next build.
  std::vector<GameObject*> built;
  built.swap(pendingBuilt_);
  std::vector<GameObject*> tops;
  tops.swap(spareTops_);
  // Must come before the built_ marks: an object whose parent is in the same batch is left out, as
  // Activate reaches it through that parent. For a new A with a new child B, only A is a top.
  for (GameObject* o : built)
    if (!o->parent_ || o->parent_->built_) tops.push_back(o);
  for (GameObject* o : built) o->built_ = true;
  if (started_) {
    for (GameObject* o : tops) {
      Ref<GameObject> alive(o);
      if (alive && !o->destroyPending_ && o->ActiveInHierarchy()) Activate(*o);
    }
  }
  built.clear();
  tops.clear();
  // Hooks may have run builds of their own meanwhile, so the old list goes back only if the
  // current one is empty and has less room.
  if (pendingBuilt_.empty() && pendingBuilt_.capacity() < built.capacity()) pendingBuilt_.swap(built);
  if (spareTops_.capacity() < tops.capacity()) spareTops_.swap(tops);
}

namespace {

// Room for what play adds to a list that loading filled: a quarter more, and never less than
// a busy moment's spawns.
template <class List>
void MakeRoomForPlay(List& list) {
  constexpr size_t kLeastRoom = 64;
  // 100 entries get room for 164, 1000 for 1250.
  list.reserve(list.size() + std::max(kLeastRoom, list.size() / 4));
}

}  // namespace

void Scene::Start() {
  if (started_) return;
  started_ = true;
  // The scene's lists take their room for spawns in play now, not in the middle of a frame.
  MakeRoomForPlay(objects_);
  MakeRoomForPlay(roots_);
  MakeRoomForPlay(pendingBuilt_);
  MakeRoomForPlay(spareTops_);
  MakeRoomForPlay(frameList_);
  MakeRoomForPlay(lateList_);
  MakeRoomForPlay(physicsList_);
  MakeRoomForPlay(delayedCalls_);
  std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  for (auto& r : roots)
    if (GameObject* o = r.Get(); o && o->activeSelf_ && o->built_ && !o->destroyPending_) Activate(*o);
  // Lists of changed objects with room for every object loaded, and as many again spawned:
  // objects first activated in play (inactive at load, spawned) do not grow them.
  for (int channel = 0; channel < kWatchChannels; ++channel) {
    RoomFor(changedObjects_[channel], 2 * objects_.size());
    RoomFor(takenObjects_[channel], changedObjects_[channel].capacity());
  }
}

// Each hook list's index is kept in the component, so that ForgetComponent can clear the entry
// directly. A component joins even while inactive, since the Call methods test Reaches each time.
// The creation hook may disable or end it, or deactivate its object, so these are tested again
// before enabling.
void Scene::OnComponentAttached(Component& c) {
  if (c.hooks_ & Hook::Frame) {
    c.frameSlot_ = static_cast<int32_t>(frameList_.size());
    frameList_.push_back(&c);
  }
  if (c.hooks_ & Hook::LateFrame) {
    c.lateSlot_ = static_cast<int32_t>(lateList_.size());
    lateList_.push_back(&c);
  }
  if (c.hooks_ & Hook::PhysicsStep) {
    c.physicsSlot_ = static_cast<int32_t>(physicsList_.size());
    physicsList_.push_back(&c);
  }
  GameObject& o = c.Owner();
  if (!HooksRun(o) || o.destroyPending_ || !o.ActiveInHierarchy()) return;
  CreateComponent(c);
  if (c.enabled_ && !c.IsActiveAndEnabled() && !c.ending_ && o.ActiveInHierarchy()) EnableComponent(c);
}

// Goes parent first: each component is created and enabled before the next one, then the children
// follow. Components created earlier are only enabled. A hook may deactivate or destroy this
// object, so `alive` is tested before the object is touched again.
void Scene::Activate(GameObject& o) {
  Ref<GameObject> alive(&o);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.ending_) continue;
    if (!c.Created()) {
      CreateComponent(c);
      if (!alive || !o.ActiveInHierarchy()) return;  // the hook deactivated its own object
    }
    if (c.enabled_ && !c.IsActiveAndEnabled()) EnableComponent(c);
    if (!alive || !o.ActiveInHierarchy()) return;
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    GameObject& child = *o.children_[i];
    if (child.activeSelf_ && child.built_ && !child.destroyPending_) Activate(child);
    if (!alive || !o.ActiveInHierarchy()) return;
  }
}

// Sequences are stopped for disabled components too. Children with activeSelf_ off are passed
// over, just as Activate passes them over.
void Scene::Deactivate(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.IsActiveAndEnabled()) DisableComponent(c);
    sequences_.StopAll(&c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    GameObject& child = *o.children_[i];
    if (child.activeSelf_) Deactivate(child);
  }
}

void Scene::CreateComponent(Component& c) {
  c.state_ = ComponentState::Created;
  if (c.hooks_ & Hook::Created) c.OnCreated();
}

void Scene::EnableComponent(Component& c) {
  // Only a component that has not started is queued, so that enabling it again later does not
  // repeat its first frame.
  if (c.Started()) {
    c.state_ = ComponentState::Running;
  } else {
    // Queued for its first frame. Disabled again before the queue is flushed, it is skipped
    // there and queued anew when it is next enabled.
    c.state_ = ComponentState::Starting;
    pendingFirstFrame_.emplace_back(&c);
  }
  if (c.hooks_ & Hook::Enabled) c.OnEnabled();
}

void Scene::DisableComponent(Component& c) {
  c.state_ = c.Started() ? ComponentState::Stopped : ComponentState::Created;
  if (c.hooks_ & Hook::Disabled) c.OnDisabled();
}

// With a delay the object is not marked yet, so it stays in normal use and can still be destroyed
// sooner. Without one, destroyPending_ is set at once and turns further calls into no-ops.
void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object, nullptr, Time::Now() + delay});
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component, float delay) {
  if (!component || component->ending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({nullptr, component, Time::Now() + delay});
    return;
  }
  component->ending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Scene::ProcessDestroys() {
  constexpr double kEpsilon = 1e-7;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy& d = delayedDestroys_[i];
    bool gone = !d.object && !d.component;
    // The epsilon keeps rounding from costing an extra frame: an entry due at 1.5 already goes at
    // 1.49999995.
    if (!gone && Time::Now() + kEpsilon < d.due) {
      ++i;
      continue;
    }
    if (GameObject* o = d.object.Get()) Destroy(o);
    if (Component* c = d.component.Get()) Destroy(c);
    // The last entry fills the hole, so `i` stays where it is to look at that one next.
    delayedDestroys_[i] = delayedDestroys_.back();
    delayedDestroys_.pop_back();
  }
  // The queues trade places with kept lists, so that destroying allocates no new queue.
  std::vector<Ref<GameObject>> objects;
  objects.swap(destroyingObjects_);
  std::vector<Ref<Component>> components;
  components.swap(destroyingComponents_);
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    objects.clear();
    objects.swap(destroyQueue_);
    for (auto& r : objects)
      if (GameObject* o = r.Get()) DestroyNow(*o);
    components.clear();
    components.swap(componentDestroyQueue_);
    for (auto& r : components)
      if (Component* c = r.Get()) DestroyComponentNow(*c);
  }
  objects.clear();
  components.clear();
  objects.swap(destroyingObjects_);
  components.swap(destroyingComponents_);
  // The lists shrink here, so ProcessDestroys must not run inside a Call loop, which walks them by
  // index.
  if (hookListsDirty_) CompactHookLists();
}

// Works in passes over the whole subtree: all destroyed hooks run while every component in it
// still exists, then the components leave the scene's lists, and only then is memory freed. In a
// single pass, a hook could meet objects already freed.
void Scene::DestroyNow(GameObject& o) {
  o.destroyPending_ = true;
  if (HooksRun(o) && o.ActiveInHierarchy()) Deactivate(o);
  std::vector<GameObject*> subtree;
  subtree.swap(destroyScratch_);  // its room is kept from one destroy to the next
  subtree.clear();
  VisitTree(
      o,
      [&](GameObject& x) {
        subtree.push_back(&x);
        return true;
      },
      false);
  for (GameObject* x : subtree) {
    x->destroyPending_ = true;
    for (auto& c : x->components_) {
      c->ending_ = true;
      sequences_.StopAll(c.get());
      if (c->Created() && (c->hooks_ & Hook::Destroyed)) c->OnDestroyed();
    }
  }
  // Comes after all the hooks, so that sequences and delayed calls they started on these
  // components are dropped too.
  for (GameObject* x : subtree)
    for (auto& c : x->components_) ForgetComponent(*c);
  DetachFromParent(o);
  // Children first, so that no object outlives a parent it points at.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* x = *it;
    size_t index = x->ownerIndex_;
    std::unique_ptr<GameObject> dying = std::move(objects_[index]);
    // The last object moves into the freed place: of five, removing index 1 puts the one from
    // index 4 there and updates its ownerIndex_.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->ownerIndex_ = index;
    }
    objects_.pop_back();
    dying->ForgetRoutes();
    // Components go while their object still exists; the object follows when `dying` leaves scope.
    dying->components_.clear();
  }
  subtree.swap(destroyScratch_);
}

void Scene::DestroyComponentNow(Component& c) {
  GameObject& o = c.Owner();
  if (c.IsActiveAndEnabled()) DisableComponent(c);
  sequences_.StopAll(&c);
  if (c.Created() && (c.hooks_ & Hook::Destroyed)) c.OnDestroyed();
  ForgetComponent(c);
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
  o.ForgetRoutes();
}

// Entries are set to null, not erased, as a Call loop may be walking the list and the other
// components' slots must stay valid.
void Scene::ForgetComponent(Component& c) {
  if (c.frameSlot_ >= 0) frameList_[c.frameSlot_] = nullptr;
  if (c.lateSlot_ >= 0) lateList_[c.lateSlot_] = nullptr;
  if (c.physicsSlot_ >= 0) physicsList_[c.physicsSlot_] = nullptr;
  c.frameSlot_ = c.lateSlot_ = c.physicsSlot_ = -1;
  hookListsDirty_ = true;
  sequences_.StopAll(&c);
  CancelDelayedCalls(c);
}

void Scene::CompactHookLists() {
  auto compact = [](std::vector<Component*>& list, int32_t Component::*slot) {
    size_t out = 0;
    // [A, null, C] becomes [A, C], and C's slot changes from 2 to 1. This works in place because
    // `out` never passes the entry being read.
    for (Component* c : list)
      if (c) {
        c->*slot = static_cast<int32_t>(out);
        list[out++] = c;
      }
    list.resize(out);
  };
  compact(frameList_, &Component::frameSlot_);
  compact(lateList_, &Component::lateSlot_);
  compact(physicsList_, &Component::physicsSlot_);
  hookListsDirty_ = false;
}

void Scene::DetachFromParent(GameObject& o) {
  // From the back: unloading a scene destroys its roots last first.
  auto remove = [&o](auto& list) {
    auto it = std::find(list.rbegin(), list.rend(), &o);
    if (it != list.rend()) list.erase(std::next(it).base());
  };
  if (o.parent_) remove(o.parent_->children_);
  else remove(roots_);
  o.parent_ = nullptr;
}

// The span looks into takenObjects_, so it holds only until the next take of the same channel.
std::span<const Ref<GameObject>> Scene::TakeChangedObjects(WatchChannel channel) {
  const int c = static_cast<int>(channel);
  std::vector<Ref<GameObject>>& taken = takenObjects_[c];
  taken.clear();
  taken.swap(changedObjects_[c]);
  // The list taken last time comes back as the next one: it gets the same room as this one.
  RoomFor(changedObjects_[c], std::max(watchedObjects_[c], taken.capacity()));
  const auto bit = static_cast<uint8_t>(1u << c);
  for (const Ref<GameObject>& r : taken)
    if (GameObject* o = r.Get()) {
      o->reportedChannels_ &= static_cast<uint8_t>(~bit);
      o->World();
    }
  return taken;
}

GameObject* Scene::Find(std::string_view name) const {
  const NameId wanted = FindName(name);
  // An unknown text also comes back as kNoName; without this test it would match objects with an
  // empty name.
  if (wanted == kNoName && !name.empty()) return nullptr;
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.name_ == wanted) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* Scene::FindWithTag(NameId tag) const {
  if (tag == kNoName) return nullptr;
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.tag_ == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

void Scene::FindAllWithTag(NameId tag, std::vector<GameObject*>& out) const {
  VisitActive([&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return true;
  });
}

GameObject* Scene::FindPath(std::string_view path) const {
  auto slash = path.find('/');
  const std::string_view firstText = path.substr(0, slash);
  const NameId first = FindName(firstText);  // a text never interned names no object
  if (first == kNoName && !firstText.empty()) return nullptr;
  // For "A/B/C" this finds the first root named A and asks it for "B/C". A later root of the same
  // name is not tried, even when the rest is not found.
  for (GameObject* r : roots_)
    if (r->name_ == first) return slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
  return nullptr;
}

Component* Scene::FindComponent(const ClassInfo& type) const {
  Component* found = nullptr;
  VisitActive([&](GameObject& o) {
    found = o.GetComponent(type);
    return found == nullptr;
  });
  return found;
}

// True means that the target could take the event, even if none of its components has the hook.
bool Scene::DeliverPointer(GameObject& target, PointerPhase phase, const PointerEvent& event) {
  if (!target.ActiveInHierarchy() || target.destroyPending_) return false;
  const uint32_t hook = phase == PointerPhase::Down ? Hook::PointerDown
                        : phase == PointerPhase::Up ? Hook::PointerUp
                                                    : Hook::PointerClick;
  for (size_t i = 0; i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    if (!c.Reaches(hook)) continue;
    if (phase == PointerPhase::Down) c.OnPointerDown(event);
    else if (phase == PointerPhase::Up) c.OnPointerUp(event);
    else c.OnPointerClick(event);
  }
  return true;
}

void Scene::AddDelayedCall(Component& target, NameId method, float delay, float period, bool repeating) {
  target.madeDelayedCalls_ = true;
  delayedCalls_.push_back({&target, method, Time::Now() + std::max(0.0f, delay), period, repeating});
}

// kNoName cancels all of the component's calls. Entries are unset, not erased, as TickDelayedCalls
// may be walking the list; it removes them at its end.
void Scene::CancelDelayedCalls(const Component& target, NameId method) {
  if (!target.madeDelayedCalls_) return;
  for (DelayedCall& d : delayedCalls_)
    if (d.target.Get() == &target && (method == kNoName || d.method == method)) d.target.Reset();
}

bool Scene::HasDelayedCall(const Component& target, NameId method) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                     [&](const DelayedCall& d) { return d.target.Get() == &target && d.method == method; });
}

void Scene::TickDelayedCalls() {
  constexpr double kEpsilon = 1e-7;
  const size_t count = delayedCalls_.size();
  // The count is fixed beforehand, so calls added by a method wait for the next tick.
  for (size_t i = 0; i < count; ++i) {
    DelayedCall d = delayedCalls_[i];  // a copy: the call may add more
    Component* target = d.target.Get();
    if (!target || Time::Now() + kEpsilon < d.due) continue;
    if (!target->Owner().ActiveInHierarchy()) continue;  // waits until its object is active again
    // Counted from the due time, not from now, so that lateness does not add up: due at 1.0 with a
    // period of 0.5 and called at 1.02, it is next due at 1.5. The entry is updated before the
    // call, so that the method can still cancel it.
    if (d.repeating) delayedCalls_[i].due = d.due + d.period;
    else delayedCalls_[i].target.Reset();
    InvokeMethod(*target, d.method, {});
  }
  std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.target.IsUnset() || !d.target; });
}

void Scene::FlushFirstFrames() {
  // A first-frame hook may create components that need theirs too.
  // The queue trades places with a kept list, so that no flush allocates a new queue.
  std::vector<Ref<Component>> pending;
  pending.swap(firstFramesTaken_);
  while (!pendingFirstFrame_.empty()) {
    pending.clear();
    pending.swap(pendingFirstFrame_);
    for (auto& r : pending) {
      Component* c = r.Get();
      if (!c) continue;
      // A component disabled and enabled again before the flush is queued twice: the first entry
      // makes it Running and the second is skipped here.
      if (c->state_ != ComponentState::Starting || c->ending_) continue;
      c->state_ = ComponentState::Running;
      if (c->hooks_ & Hook::FirstFrame) c->OnFirstFrame();
    }
  }
  pending.clear();
  pending.swap(firstFramesTaken_);
}

// The size is read anew each round, so a component attached by a hook can be reached in the same
// pass. Null entries belong to components destroyed since the last compaction.
void Scene::CallPhysicsStep() {
  for (size_t i = 0; i < physicsList_.size(); ++i)
    if (Component* c = physicsList_[i]; c && c->Reaches(Hook::PhysicsStep)) c->OnPhysicsStep();
}

// MakeSystems fills the stage lists without gaps, so no null test is needed here.
void Scene::StepSystemsPhysics(float step) {
  for (size_t i = 0; i < physicsStep_.count; ++i) physicsStep_.items[i]->PhysicsStep(step);
}

void Scene::CallFrame() {
  for (size_t i = 0; i < frameList_.size(); ++i)
    if (Component* c = frameList_[i]; c && c->Reaches(Hook::Frame)) c->OnFrame();
}

void Scene::AfterInputSystems() {
  for (size_t i = 0; i < afterInput_.count; ++i) afterInput_.items[i]->AfterInput();
}

void Scene::AnimateSystems(float dt) {
  for (size_t i = 0; i < animate_.count; ++i) animate_.items[i]->Animate(dt);
}

void Scene::CallLateFrame() {
  for (size_t i = 0; i < lateList_.size(); ++i)
    if (Component* c = lateList_[i]; c && c->Reaches(Hook::LateFrame)) c->OnLateFrame();
}

void Scene::EndFrameSystems() {
  for (size_t i = 0; i < endFrame_.count; ++i) endFrame_.items[i]->EndFrame();
}

}  // namespace engine
