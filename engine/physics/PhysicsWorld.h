#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/MemoryResource.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectBlocks.h"
#include "engine/core/Scene.h"

namespace engine {

class Collider;
class Joint;
class PhysicsBody;
struct BodyLink;

// The object or an ancestor is being destroyed (destruction marks the descendants last).
bool IsGoingAway(const GameObject& o);

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// The Box2D world of one scene. Each physics step: push the transforms game code changed
// (teleports, flips, layer changes) → world step → pull moving bodies back to their objects →
// joint breaks → contact callbacks. Contact callbacks run after the step, with the world
// unlocked, so hooks may create, change and destroy bodies, colliders and joints freely.
// Per step, in order of the pairs' registration: collision begins, trigger enters, a stay
// for each pair that overlapped before the step, trigger exits. A collider disabled,
// deactivated or destroyed ends its pairs at once with their exits.
class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  static PhysicsWorld& Of(Scene& scene) { return *scene.System<PhysicsWorld>(); }

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // The scene's "gravity" setting.
  void SettingsChanged() override;
  void PhysicsStep(float step) override;

  // Queries find nothing while the scene unloads (its colliders are going one by one).
  // The collider (earliest registered) on a layer of `mask` that overlaps the circle.
  Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask) const;
  void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const;
  // The nearest collider on a layer of `mask` along the ray; rays starting inside a shape do
  // not hit that shape.
  RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;

  b2World& Box2D() { return world_; }
  size_t TriggerPairCount() const { return triggerPairs_.size(); }

 private:
  friend class Collider;
  friend class PhysicsBody;
  friend class Joint;

  enum class EventKind : uint8_t { CollisionBegin, TriggerEnter, TriggerStay, TriggerExit };
  struct ContactEvent {
    EventKind kind;
    uint64_t key;
    uint32_t pairId;
    Ref<Collider> a, b;  // a has the lower serial
    Vec2 point, normal;  // normal from a toward b
    Vec2 velocityA, velocityB;
    uint32_t order = 0;  // arrival, for a stable sort without a scratch buffer
  };
  struct TriggerPair {
    Ref<Collider> a, b;
    int contacts = 0;  // touching fixture pairs (a capsule has three fixtures)
    uint32_t id = 0;
    bool entered = false;  // its enter callback went out
    int resuming = 0;      // steps left for contacts a retyped body lost to come back
  };

  class ContactListener;
  class DestructionListener;
  class LayerFilter;

  // Changes a body's type. Box2D drops the body's contacts and finds them again over the next
  // steps; trigger pairs that still overlap go on without an exit and a second enter.
  void Retype(b2Body& body, b2BodyType type);
  void EndResumingPairs();

  void AddLink(BodyLink& link);
  void RemoveLink(BodyLink& link);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  uint32_t NextSerial() { return ++serials_; }

  // Only what changed: the watched objects the scene reports (moved, reparented, relayered,
  // reshaped). Resting and sleeping bodies cost nothing here.
  void PushTransforms();
  void PushLink(BodyLink& link);
  void PullTransforms();
  void BreakJoints(float step);
  void OnContactBegin(b2Contact& contact);
  void OnContactEnd(b2Contact& contact);
  // Delivers what the last step (or a change since) produced; stays only after a step.
  void DeliverContacts(bool afterStep);
  // Delivers the exits a change outside the step produced (a collider disabled in a hook).
  void FlushChanges();
  void Deliver(const ContactEvent& e);
  void DeliverTrigger(EventKind kind, Collider& self, Collider& other);
  void DeliverCollision(const ContactEvent& e, Collider& self, Collider& other, bool selfIsA);

  Scene& scene_;
  b2World world_;
  std::unique_ptr<ContactListener> contactListener_;
  std::unique_ptr<DestructionListener> destructionListener_;
  std::unique_ptr<LayerFilter> layerFilter_;
  b2Body* ground_ = nullptr;  // the fixed point joints without a connected body hold on to

  // The live bodies, colliders and joints. Each joins when it is enabled, often first in play
  // (a spawn): the lists grow into the object blocks a scene reserves while it loads.
  template <class T>
  using MemberList = std::vector<T*, ObjectBlockAllocator<T*>>;
  MemberList<BodyLink> links_;  // the PhysicsBody links, pulled back after each step
  MemberList<Collider> colliders_;
  std::vector<Collider*> scratchColliders_;  // of PhysicsBody::OnEnabled and OnDisabled
  uint32_t syncedMatrix_ = 0;
  MemberList<Joint> joints_;
  uint32_t serials_ = 0;

  // Trigger pairs begin and end as things move; their nodes come back to a pool, so that a
  // pair beginning in play allocates nothing. The pool, the buckets and the event lists below
  // are given room for a busy level when the world is made (kContactRoom) and keep it.
  pmr::unsynchronized_pool_resource pairNodes_;
  pmr::unordered_map<uint64_t, TriggerPair> triggerPairs_{&pairNodes_};
  uint32_t pairIds_ = 0;
  std::vector<ContactEvent> events_, batch_;
  std::vector<uint64_t> stays_;
  bool delivering_ = false;
  bool stepping_ = false;
  bool retyping_ = false;
  int resumingPairs_ = 0;
};

}  // namespace engine
