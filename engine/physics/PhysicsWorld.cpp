/*
 * Runs one scene's Box2D world in step with its game objects and turns Box2D contacts into
 * component callbacks. A step writes changed transforms into the bodies, simulates, writes moving
 * bodies back, and only then delivers events, because the Box2D callbacks come while the world is
 * locked and may do no more than queue them. The order of events and query results rests on
 * collider serials, not on Box2D's own order. Trigger pairs live in a map from first to last
 * touching fixture pair, while collisions are reported only when they begin. Events hold handles
 * that are resolved again around hooks, since a hook may destroy either side.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Contact events and trigger pairs a level has at once, at most, for the room its lists start with.
constexpr size_t kContactRoom = 256;
// Colliders under one body, at most, for the room of the scratch list a body enabling fills.
constexpr size_t kScratchColliders = 64;

// Gives null for a fixture without user data, which callers must check. The stored address has to
// be that of the Collider itself, as reinterpret_cast makes no adjustment for a derived or base
// class.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Gives the same key whichever way round the pair comes, with the lower serial in the high half.
// Serials 7 and 3 give (3 << 32) | 7, so sorting keys orders pairs by their earlier collider
// first, then by the later one.
uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t{std::min(a, b)} << 32) | std::max(a, b); }

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

Vec2 SceneGravity(const Scene& scene) {
  Vec2 gravity = PhysicsSettings::DefaultGravity();
  auto it = scene.Settings().find("gravity");
  if (it == scene.Settings().end()) return gravity;
  std::vector<std::string> errors;
  LoadContext ctx("scene " + scene.Name(), &errors);
  LoadContext::Scope settings(ctx, "settings");
  LoadContext::Scope scope(ctx, "gravity");
  // Read into a copy, so that whatever a failed read leaves in it is dropped in favour of the
  // default.
  Vec2 read = gravity;
  FieldCodec<Vec2>::Read(*it, read, ctx);
  for (const std::string& e : errors) Log::Error(e);
  return errors.empty() ? read : gravity;
}

// Removes in constant time by moving the last entry into the gap, which does not keep the list's
// order. Removing slot 1 of four entries puts the entry from slot 3 there and sets its slot to 1.
template <class List, class T>
void SwapRemove(List& list, int32_t& slot, int32_t T::*slotOf) {
  assert(slot >= 0 && static_cast<size_t>(slot) < list.size());
  T* last = list.back();
  list[slot] = last;
  last->*slotOf = slot;
  list.pop_back();
  // Must come last: the slot is still needed above, and when the removed entry is itself the last
  // one the line before the pop writes its old slot back. The -1 turns a second removal into a
  // no-op in the callers.
  slot = -1;
}

}  // namespace

// Looks at the whole parent chain, because an object below a destroyed one may not carry the mark
// itself yet.
bool IsGoingAway(const GameObject& o) {
  if (o.GetScene().TearingDown()) return true;
  for (const GameObject* a = &o; a; a = a->Parent())
    if (a->IsBeingDestroyed()) return true;
  return false;
}

class PhysicsWorld::ContactListener final : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.OnContactBegin(*contact); }
  void EndContact(b2Contact* contact) override { world_.OnContactEnd(*contact); }

 private:
  PhysicsWorld& world_;
};

// Which layers meet: the collision matrix of the project settings.
class PhysicsWorld::LayerFilter final : public b2ContactFilter {
 public:
  // Replaces Box2D's own filter, so category, mask and group values on fixtures have no effect. It
  // reads the layer stored in the collider, not the owner's current one, so a layer change counts
  // only once the collider has taken it over.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    return ca && cb && PhysicsSettings::LayersCollide(ca->builtLayer_, cb->builtLayer_);
  }
};

// Box2D destroys the joints of a body it destroys; their components learn of it here.
class PhysicsWorld::DestructionListener final : public b2DestructionListener {
 public:
  void SayGoodbye(b2Joint* joint) override {
    // Without this the component would keep a pointer to a freed joint. A null joint_ also makes
    // PushTransforms try to create the joint again while the component is still listed.
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
  }
  void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(b2Vec2(0, 0)),
      contactListener_(std::make_unique<ContactListener>(*this)),
      destructionListener_(std::make_unique<DestructionListener>()),
      layerFilter_(std::make_unique<LayerFilter>()) {
  SetGravity(SceneGravity(scene));
  world_.SetContactListener(contactListener_.get());
  world_.SetDestructionListener(destructionListener_.get());
  world_.SetContactFilter(layerFilter_.get());
  // A default body definition is a static body at the origin, so the ground never moves.
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
  syncedMatrix_ = PhysicsSettings::MatrixVersion();
  // As many pairs as that, made and dropped at once, leave their nodes in the pool. No
  // pair's key is below 2^32: serials start at 1.
  for (uint64_t key = 0; key < kContactRoom; ++key) triggerPairs_.try_emplace(key);
  triggerPairs_.clear();
  scratchColliders_.reserve(kScratchColliders);
  events_.reserve(kContactRoom);
  batch_.reserve(kContactRoom);
  stays_.reserve(kContactRoom);
}

// Reads the setting afresh and so overwrites a gravity that code gave to SetGravity.
void PhysicsWorld::SettingsChanged() { SetGravity(SceneGravity(scene_)); }

PhysicsWorld::~PhysicsWorld() {
  // A scene's systems go after all of its objects, whose components let go of the world
  // without telling it (see their disabled hooks): nothing is called back from here on.
  world_.SetContactListener(nullptr);
  // The listeners are declared after world_ and are therefore destroyed before it; clearing the
  // pointers keeps the world from holding dangling ones in between.
  world_.SetDestructionListener(nullptr);
  world_.SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::Gravity() const { return ToVec(world_.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { world_.SetGravity({gravity.x, gravity.y}); }

// The slot records the link's index for SwapRemove. A link must not be added twice, as the second
// slot would overwrite the first and leave an entry that removal no longer finds. Colliders and
// joints follow the same rule.
void PhysicsWorld::AddLink(BodyLink& link) {
  link.worldSlot = static_cast<int32_t>(links_.size());
  links_.push_back(&link);
}

void PhysicsWorld::RemoveLink(BodyLink& link) {
  if (link.worldSlot >= 0) SwapRemove(links_, link.worldSlot, &BodyLink::worldSlot);
}

void PhysicsWorld::AddCollider(Collider& c) {
  c.worldSlot_ = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.worldSlot_ >= 0) SwapRemove(colliders_, c.worldSlot_, &Collider::worldSlot_);
}

void PhysicsWorld::AddJoint(Joint& j) {
  j.worldSlot_ = static_cast<int32_t>(joints_.size());
  joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  if (j.worldSlot_ >= 0) SwapRemove(joints_, j.worldSlot_, &Joint::worldSlot_);
}

void PhysicsWorld::PhysicsStep(float step) {
  PushTransforms();
  // While this is set, FlushChanges leaves events queued, so no hook runs against a locked world.
  stepping_ = true;
  world_.Step(step, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  // Comes before delivery, so that the exits it queues go out in this same step, and those pairs
  // get no further stay.
  if (resumingPairs_ > 0) EndResumingPairs();
  PullTransforms();
  BreakJoints(step);
  DeliverContacts(true);
}

// Moves the body only if the object differs from the last synced values, that is, if something
// other than PullTransforms moved it. Setting the transform each step would disturb resting
// contacts for nothing. Objects hold degrees and Box2D radians.
void PhysicsWorld::PushLink(BodyLink& link) {
  if (!link.body) return;
  const GameObject& o = *link.object;
  Vec2 p = o.Position().XY();
  float r = o.Rotation();
  if (p == link.syncedPosition && r == link.syncedRotation) return;
  link.body->SetTransform({p.x, p.y}, r * kDegToRad);
  // SetTransform does not wake a sleeping body, which would otherwise hang in its new place.
  if (link.body->GetType() != b2_staticBody) link.body->SetAwake(true);
  link.syncedPosition = p;
  link.syncedRotation = r;
}

void PhysicsWorld::PushTransforms() {
  const std::span<const Ref<GameObject>> changed = scene_.TakeChangedObjects(WatchChannel::Physics);
  // Bodies first, then the colliders' shapes, as a body's place is part of its shapes' frame.
  for (const Ref<GameObject>& r : changed) {
    GameObject* o = r.Get();
    if (!o) continue;
    for (const auto& c : o->Components()) {
      // A collider that uses its own body is moved here; one attached to another link follows that
      // link's body and needs no push.
      if (auto* body = AsA<PhysicsBody>(*c)) PushLink(body->link_);
      else if (auto* collider = AsA<Collider>(*c); collider && collider->link_ == &collider->ownBody_)
        PushLink(collider->ownBody_);
    }
  }
  for (const Ref<GameObject>& r : changed) {
    GameObject* o = r.Get();
    if (!o) continue;
    // Index loop: a rebuild never adds or removes components, but stays safe if it did.
    const auto& components = o->Components();
    for (size_t i = 0; i < components.size(); ++i)
      if (auto* collider = AsA<Collider>(*components[i])) collider->SyncBeforeStep();
  }
  // A matrix change can concern any collider, not just those on changed objects, so the whole list
  // is synced once per new version.
  if (syncedMatrix_ != PhysicsSettings::MatrixVersion()) {
    syncedMatrix_ = PhysicsSettings::MatrixVersion();
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncBeforeStep();
  }
  // Joints without a Box2D joint, such as those DestructionListener cleared, get another try each
  // step.
  for (size_t i = 0; i < joints_.size(); ++i)
    if (!joints_[i]->joint_) joints_[i]->TryCreate();
}

void PhysicsWorld::PullTransforms() {
  for (BodyLink* link : links_) {
    b2Body& body = *link->body;
    // Skipped bodies keep their synced values, so a later move by game code still shows up as a
    // difference in PushLink.
    if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
    GameObject& o = *link->object;
    const b2Vec2& p = body.GetPosition();
    float degrees = body.GetAngle() * kRadToDeg;
    // With fixed rotation the body's angle is not written back, which leaves the object's own
    // rotation untouched.
    bool turns = !body.IsFixedRotation();
    if (!o.Parent()) {
      o.SetLocalPosition({p.x, p.y, o.LocalPosition().z});
      if (turns) o.SetLocalRotation(degrees);
      link->syncedPosition = {p.x, p.y};
      link->syncedRotation = o.LocalRotation();
    } else {
      o.SetPosition({p.x, p.y, o.Position().z});
      if (turns) o.SetRotation(degrees);
      // What the transform reads back, so that rounding is not taken for a teleport.
      link->syncedPosition = o.Position().XY();
      link->syncedRotation = o.Rotation();
    }
  }
}

void PhysicsWorld::BreakJoints(float step) {
  // Box2D scales the reaction torque by this inverse, so a zero step yields zero torque and breaks
  // nothing.
  float invStep = step > 0 ? 1 / step : 0;
  for (size_t i = 0; i < joints_.size();) {
    Joint& j = *joints_[i];
    j.lastInvStep_ = invStep;
    float limit = j.BreakTorque();
    // A negative limit means the joint never breaks. The torque is compared by size, as its sign
    // only tells the direction of turning.
    if (j.joint_ && limit >= 0 && std::abs(j.joint_->GetReactionTorque(invStep)) > limit) {
      j.Break();  // removes it from joints_
      // The last joint has moved into slot i, so i stays put; advancing would skip that joint for
      // this step.
      continue;
    }
    ++i;
  }
}

// Only records, as the world is locked during the step. Sensor contacts are counted per collider
// pair and queue one enter for the first of them; solid contacts queue a collision with its point,
// normal and velocities. The colliders are put in serial order first, so a and b do not depend on
// which fixture Box2D names A.
void PhysicsWorld::OnContactBegin(b2Contact& contact) {
  Collider* ca = ColliderOf(contact.GetFixtureA());
  Collider* cb = ColliderOf(contact.GetFixtureB());
  if (!ca || !cb) return;
  bool aFirst = ca->serial_ < cb->serial_;
  Collider* a = aFirst ? ca : cb;
  Collider* b = aFirst ? cb : ca;
  uint64_t key = PairKey(a->serial_, b->serial_);

  if (contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor()) {
    TriggerPair& pair = triggerPairs_[key];
    // If three fixtures of one collider touch the same sensor, the count goes to 3 but only the
    // first contact gets past this line.
    if (pair.contacts++ > 0) return;
    if (pair.resuming > 0) {  // the same overlap, found again after a retype
      pair.resuming = 0;
      --resumingPairs_;
      return;
    }
    pair.a = a;
    pair.b = b;
    // A new id for each overlap lets Deliver tell a queued enter of an ended pair from one of a
    // newer pair under the same key.
    pair.id = ++pairIds_;
    pair.entered = false;
    events_.push_back({EventKind::TriggerEnter, key, pair.id, a, b, {}, {}, {}, {}});
    return;
  }

  // A capsule is three fixtures: only the first touching fixture pair begins the collision.
  if (ca->fixtures_.size() > 1 || cb->fixtures_.size() > 1)
    for (b2ContactEdge* e = contact.GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* other = e->contact;
      if (other == &contact || !other->IsTouching()) continue;
      Collider* oa = ColliderOf(other->GetFixtureA());
      Collider* ob = ColliderOf(other->GetFixtureB());
      if ((oa == ca && ob == cb) || (oa == cb && ob == ca)) return;
    }

  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  int points = contact.GetManifold()->pointCount;
  // Two contact points are averaged, so a box landing flat with points at x = 1 and x = 3 reports
  // x = 2. With no points the position of fixture A's body stands in.
  Vec2 point = points > 1    ? (ToVec(manifold.points[0]) + ToVec(manifold.points[1])) * 0.5f
               : points == 1 ? ToVec(manifold.points[0])
                             : ToVec(contact.GetFixtureA()->GetBody()->GetPosition());
  Vec2 normal = ToVec(manifold.normal);  // from fixture A toward fixture B
  if (!aFirst) normal = -normal;
  b2Vec2 at{point.x, point.y};
  // Taken now because delivery comes after the step, when the solver may already have changed the
  // velocities.
  Vec2 va = ToVec(a->link_->body->GetLinearVelocityFromWorldPoint(at));
  Vec2 vb = ToVec(b->link_->body->GetLinearVelocityFromWorldPoint(at));
  events_.push_back({EventKind::CollisionBegin, key, 0, a, b, point, normal, va, vb});
}

// Also runs outside the step, when Box2D drops the contacts of a destroyed fixture or of a
// disabled or retyped body. Solid contacts are ignored, as there is no event for the end of a
// collision. For sensors, the pair ends when its last fixture contact goes, unless a retype caused
// it.
void PhysicsWorld::OnContactEnd(b2Contact& contact) {
  if (!contact.GetFixtureA()->IsSensor() && !contact.GetFixtureB()->IsSensor()) return;
  Collider* ca = ColliderOf(contact.GetFixtureA());
  Collider* cb = ColliderOf(contact.GetFixtureB());
  if (!ca || !cb) return;
  auto it = triggerPairs_.find(PairKey(ca->serial_, cb->serial_));
  if (it == triggerPairs_.end() || --it->second.contacts > 0) return;
  if (retyping_ && it->second.entered) {
    // Box2D finds a contact it dropped again after two steps at most.
    it->second.resuming = 3;
    ++resumingPairs_;
    return;
  }
  // A pair whose enter has not gone out yet ends silently: its enter is skipped too.
  if (it->second.entered)
    events_.push_back({EventKind::TriggerExit, it->first, it->second.id, it->second.a, it->second.b, {}, {}, {}, {}});
  triggerPairs_.erase(it);
}

// Empties the queue in rounds, since hooks may queue more events while it runs. In the first
// round, begins and enters go out, then stays, then exits; later rounds have no stays.
void PhysicsWorld::DeliverContacts(bool afterStep) {
  if (delivering_) return;  // the running delivery picks the new events up
  delivering_ = true;
  stays_.clear();
  // Collected before any enter is delivered, so a pair that enters in this pass gets its first
  // stay after the next step.
  if (afterStep)
    for (const auto& [key, pair] : triggerPairs_)
      if (pair.entered) stays_.push_back(key);
  std::sort(stays_.begin(), stays_.end());

  auto byKindThenPair = [](const ContactEvent& x, const ContactEvent& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  };
  bool staysDone = false;
  while (!events_.empty() || !staysDone) {
    batch_.clear();
    // Hooks add to events_ while batch_ is being walked, so the batch is never resized under the
    // loop. Swapping also keeps the capacity of both lists.
    std::swap(batch_, events_);
    for (size_t k = 0; k < batch_.size(); ++k) batch_[k].order = static_cast<uint32_t>(k);
    std::sort(batch_.begin(), batch_.end(), byKindThenPair);
    size_t i = 0;
    for (; i < batch_.size() && batch_[i].kind < EventKind::TriggerStay; ++i) Deliver(batch_[i]);
    if (!staysDone) {
      for (uint64_t key : stays_) {
        // Looked up again by key, because an earlier hook may have ended the pair and erased it.
        auto it = triggerPairs_.find(key);
        if (it == triggerPairs_.end() || !it->second.entered) continue;
        Deliver({EventKind::TriggerStay, key, it->second.id, it->second.a, it->second.b, {}, {}, {}, {}});
      }
      staysDone = true;
    }
    for (; i < batch_.size(); ++i) Deliver(batch_[i]);
  }
  batch_.clear();
  delivering_ = false;
}

void PhysicsWorld::Retype(b2Body& body, b2BodyType type) {
  // Box2D ends the body's contacts inside SetType, so the flag has to cover just that call for
  // OnContactEnd to hold the pairs open.
  retyping_ = true;
  body.SetType(type);
  retyping_ = false;
}

// Pairs a retype interrupted whose overlap has not come back: they did end.
void PhysicsWorld::EndResumingPairs() {
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    TriggerPair& pair = it->second;
    // Zero means the pair was not interrupted. A count of 3 falls to 2, 1 and 0 over three steps,
    // and the exit is queued after the third unless OnContactBegin found the overlap again and
    // cleared the count.
    if (pair.resuming == 0 || --pair.resuming > 0) {
      ++it;
      continue;
    }
    --resumingPairs_;
    events_.push_back({EventKind::TriggerExit, it->first, pair.id, pair.a, pair.b, {}, {}, {}, {}});
    it = triggerPairs_.erase(it);
  }
}

// Inside a running delivery this returns at once from DeliverContacts, and the outer loop picks
// the events up.
void PhysicsWorld::FlushChanges() {
  if (!stepping_ && !events_.empty()) DeliverContacts(false);
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
  if (e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay) {
    auto it = triggerPairs_.find(e.key);
    if (it == triggerPairs_.end() || it->second.id != e.pairId) return;
    // Set before the hooks run, so that a hook which ends the pair during its own enter still
    // brings about an exit.
    it->second.entered = true;
  }
  // Handles, not pointers: a hook earlier in this delivery may have destroyed either side.
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!a || !b) return;
  // Enters and stays end with their pair; a collision begins only between live colliders.
  if (e.kind == EventKind::CollisionBegin && (!a->link_ || !b->link_)) return;
  if (e.kind == EventKind::CollisionBegin) {
    DeliverCollision(e, *a, *b, true);
    // Both handles are resolved again, because the hooks of the first side may have destroyed
    // either collider.
    if ((a = e.a.Get()) && (b = e.b.Get())) DeliverCollision(e, *b, *a, false);
    return;
  }
  DeliverTrigger(e.kind, *a, *b);
  if ((a = e.a.Get()) && (b = e.b.Get())) DeliverTrigger(e.kind, *b, *a);
}

void PhysicsWorld::DeliverTrigger(EventKind kind, Collider& self, Collider& other) {
  GameObject& o = self.Owner();
  if (IsGoingAway(o)) return;
  uint32_t bit = kind == EventKind::TriggerEnter  ? Hook::TriggerEnter
                 : kind == EventKind::TriggerStay ? Hook::TriggerStay
                                                  : Hook::TriggerExit;
  Ref<Collider> otherRef(&other);
  const auto& components = o.Components();
  // Walks by index and reads the size each time, as a hook may add components and so invalidate
  // iterators.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.Reaches(bit)) continue;
    Collider* still = otherRef.Get();
    if (!still) return;
    if (kind == EventKind::TriggerEnter) c.OnTriggerEnter(*still);
    else if (kind == EventKind::TriggerStay) c.OnTriggerStay(*still);
    else c.OnTriggerExit(*still);
  }
}

void PhysicsWorld::DeliverCollision(const ContactEvent& e, Collider& self, Collider& other, bool selfIsA) {
  GameObject& o = self.Owner();
  if (IsGoingAway(o)) return;
  Collision collision;
  collision.point = e.point;
  // Each side sees the normal pointing from the other collider toward itself, and the other's
  // velocity relative to its own. If a moves at (3, 0) into a resting b with normal (1, 0), a gets
  // normal (-1, 0) and velocity (-3, 0), and b gets (1, 0) and (3, 0).
  collision.normal = selfIsA ? -e.normal : e.normal;
  collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  Ref<Collider> otherRef(&other);
  const auto& components = o.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.Reaches(Hook::CollisionBegin)) continue;
    collision.collider = otherRef.Get();
    if (!collision.collider) return;
    collision.body = collision.collider->AttachedBody();
    c.OnCollisionBegin(collision);
  }
}

namespace {

bool Accepts(const Collider& c, LayerMask mask) {
  return mask.Contains(c.Owner().Layer()) && (!c.IsTrigger() || PhysicsSettings::QueriesHitTriggers());
}

// Visits the colliders of `mask` whose shapes overlap the circle.
template <class F>
void QueryCircle(const b2World& world, Vec2 center, float radius, LayerMask mask, F&& found) {
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  b2Transform identity;
  identity.SetIdentity();

  struct Query final : b2QueryCallback {
    const b2CircleShape* circle;
    const b2Transform* identity;
    LayerMask mask;
    F* found;
    bool ReportFixture(b2Fixture* f) override {
      Collider* c = ColliderOf(f);
      // Returning true keeps the query going; false would end it at the first fixture.
      if (!c || !Accepts(*c, mask)) return true;
      const b2Shape* shape = f->GetShape();
      for (int child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(circle, 0, shape, child, *identity, f->GetBody()->GetTransform())) {
          (*found)(*c);
          break;
        }
      return true;
    }
  } query;
  query.circle = &circle;
  query.identity = &identity;
  query.mask = mask;
  query.found = &found;
  world.QueryAABB(&query, box);
}

}  // namespace

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  Collider* best = nullptr;
  if (scene_.TearingDown()) return best;
  QueryCircle(world_, center, radius, mask, [&](Collider& c) {
    // Box2D reports fixtures in no useful order, so the lowest serial is what makes the answer
    // repeatable.
    if (!best || c.serial_ < best->serial_) best = &c;
  });
  return best;
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const {
  if (scene_.TearingDown()) return;
  // Results are appended. With two entries already in `out`, only those from index 2 on are
  // checked for repeats and sorted, and the caller's entries stay as they are.
  size_t first = out.size();
  QueryCircle(world_, center, radius, mask, [&](Collider& c) {
    if (std::find(out.begin() + first, out.end(), &c) == out.end()) out.push_back(&c);
  });
  std::sort(out.begin() + first, out.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  RaycastHit hit;
  Vec2 d = direction.Normalized();
  // A zero direction has no ray to follow, and Box2D expects a ray of some length. The empty hit
  // converts to false.
  if (distance <= 0 || d == Vec2{} || scene_.TearingDown()) return hit;
  struct Cast final : b2RayCastCallback {
    LayerMask mask;
    RaycastHit* hit;
    float length;
    // Fractions run from 0 to 1, so any first hit is below this start value.
    float best = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider* c = ColliderOf(f);
      if (!c || !Accepts(*c, mask)) return -1;  // not this one: go on as if it were not there
      if (fraction < best) {
        best = fraction;
        hit->collider = c;
        hit->point = ToVec(point);
        hit->normal = ToVec(normal);
        hit->distance = fraction * length;
      }
      // Returning the fraction cuts the ray off at this hit, so Box2D looks only for nearer ones.
      // With length 10, a hit at 0.25 lies at distance 2.5 and nothing beyond that is of interest.
      return fraction;
    }
  } cast;
  cast.mask = mask;
  cast.hit = &hit;
  cast.length = distance;
  Vec2 end = origin + d * distance;
  world_.RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
  return hit;
}

}  // namespace engine
