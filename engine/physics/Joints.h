#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;

// Base of the joints. A joint ties the PhysicsBody of its own object to `connectedBody`, or
// to a fixed point of the world when none is set. It exists while it is enabled and both
// bodies exist; it comes back by itself when a body it lost returns.
class Joint : public Component {
  ENGINE_CLASS(Joint, Component)

 public:
  ~Joint() override;

  PhysicsBody* ConnectedBody() const { return connectedBody.Get(); }
  void SetConnectedBody(PhysicsBody* body);
  // The joint's reaction to the last step, on its own body.
  Vec2 ReactionForce() const;
  float ReactionTorque() const;
  bool IsBroken() const { return broken_; }
  b2Joint* Box2DJoint() const { return joint_; }

 protected:
  virtual b2Joint* Create(b2Body& own, b2Body& other) = 0;
  // Re-creates the joint with the current fields.
  void Rebuild();

  void OnEnabled() override;
  void OnDisabled() override;

  Ref<PhysicsBody> connectedBody;
  Vec2 anchor;  // on the own body, its local space

 private:
  friend class PhysicsWorld;

  // Creates the Box2D joint when both bodies exist; true when it exists afterwards.
  bool TryCreate();
  void DestroyJoint();
  void Break();
  // The torque above which the joint breaks; negative: it never breaks.
  virtual float BreakTorque() const { return -1; }

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  float lastInvStep_ = 0;
  bool broken_ = false;
  bool reported_ = false;
  int32_t worldSlot_ = -1;
};

// Holds the two bodies in the pose they had when it was made, pivoting about the connected
// body's origin (or about the own anchor when fixed to the world).
class FixedJoint : public Joint {
  ENGINE_CLASS(FixedJoint, Joint)

 public:
  // Breaks (and is destroyed) when the reaction torque exceeds this; 0 breaks under any
  // load, negative never breaks.
  float breakTorque = -1;

 protected:
  b2Joint* Create(b2Body& own, b2Body& other) override;

 private:
  float BreakTorque() const override { return breakTorque; }
};

struct JointMotor {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // newton metres
};

// In data: { "motorSpeed": 10, "maxMotorTorque": 10000 } (either key may be left out).
template <>
struct FieldCodec<JointMotor> {
  static std::string TypeName() { return "joint motor"; }
  static void Read(const Json& j, JointMotor& out, LoadContext& ctx);
  static Json Write(const JointMotor& m) {
    return {{"motorSpeed", m.motorSpeed}, {"maxMotorTorque", m.maxMotorTorque}};
  }
};

// A wheel on a sprung axle: the connected body turns freely about the anchor and slides along
// the suspension axis against a spring; the motor turns it relative to the own body.
class WheelJoint : public Joint {
  ENGINE_CLASS(WheelJoint, Joint)

 public:
  bool UseMotor() const { return useMotor; }
  void SetUseMotor(bool on);
  JointMotor Motor() const { return {motorSpeed, maxMotorTorque}; }
  void SetMotor(JointMotor motor);
  // Degrees per second, of the connected body relative to the own body.
  float JointSpeed() const;
  float JointAngle() const;

 protected:
  b2Joint* Create(b2Body& own, b2Body& other) override;

 private:
  bool useMotor = false;
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  float suspensionFrequency = 2;  // Hz; 0 makes the axle rigid
  float suspensionDampingRatio = 0.7f;
  float suspensionAngle = 90;  // degrees, in the own body's frame
};

// Keeps the anchors of the two bodies at a fixed distance (or at most that far apart).
class DistanceJoint : public Joint {
  ENGINE_CLASS(DistanceJoint, Joint)

 public:
  float Distance() const { return distance; }
  void SetDistance(float d);

 protected:
  b2Joint* Create(b2Body& own, b2Body& other) override;

 private:
  Vec2 connectedAnchor;
  // Measure the distance from the bodies' places when the joint is made.
  bool autoConfigureDistance = true;
  float distance = 1;
  bool maxDistanceOnly = false;  // a rope rather than a rod
};

}  // namespace engine
