#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectBlocks.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsWorld;

// A Box2D body and the scene object it moves. The world pushes the object's transform to the
// body before each step when game code changed it (a teleport) and pulls moving bodies back
// after the step.
struct BodyLink {
  GameObject* object = nullptr;
  b2Body* body = nullptr;
  PhysicsBody* component = nullptr;  // nullptr for the static body a collider made for itself
  Vec2 syncedPosition;
  float syncedRotation = 0;
  int32_t worldSlot = -1;            // in the world's list of bodies to pull back (PhysicsBody only)
  // Attached, in the order they attached. Filled when colliders are first activated, often in
  // play (a spawn): its room comes from the object blocks and is kept while the body is off.
  std::vector<Collider*, ObjectBlockAllocator<Collider*>> colliders;
};

// Makes its object a simulated body. Colliders on the object and on descendants without a
// body of their own give it its shapes.
class PhysicsBody : public Component {
  ENGINE_CLASS(PhysicsBody, Component)

 public:
  enum class BodyType { Static, Dynamic, Kinematic };
  ENGINE_NESTED_ENUM(BodyType, "static", "dynamic", "kinematic")

  ~PhysicsBody() override;

  BodyType Type() const { return bodyType; }
  void SetType(BodyType type);
  // A body that is not simulated takes no part in the world: no contacts, no motion.
  bool Simulated() const { return simulated; }
  void SetSimulated(bool on);
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float scale);
  bool FixedRotation() const { return fixedRotation; }
  void SetFixedRotation(bool fixed);
  float LinearDamping() const { return linearDamping; }
  void SetLinearDamping(float damping);

  // Mass in kilograms: the designer's `mass` when set, else from the colliders' densities.
  float Mass() const;
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // An impulse at the centre of mass: changes the velocity by impulse / mass at once.
  void AddImpulse(Vec2 impulse);
  // A force at the centre of mass for the next step.
  void AddForce(Vec2 force);
  // Puts the body (and its object) at a world position at once, keeping its velocity.
  void MovePosition(Vec2 position);
  Vec2 Position() const;

  b2Body* Box2DBody() const { return link_.body; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void ApplyMass();

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  bool simulated = true;
  bool fixedRotation = false;
  float mass = 0;  // 0: from the colliders' densities
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool continuous = false;  // swept collision for fast bodies (thrown axes)

  BodyLink link_;
  PhysicsWorld* world_ = nullptr;
  bool closing_ = false;
  // Velocity and impulses given before the body exists (from a created hook).
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  Vec2 pendingImpulse_;
};

}  // namespace engine
