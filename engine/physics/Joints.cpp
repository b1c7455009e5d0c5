/*
 * Ties two bodies together with Box2D joints and keeps those joints in step with the components'
 * fields. Enabling registers the joint with the physics world and tries to create it; TryCreate
 * finds both bodies and leaves the choice of Box2D joint to the subclass's Create. Some setters
 * change the live joint in place, while others go through Rebuild, which destroys it and makes a
 * new one from the fields. Angles and angular speeds are degrees in the fields and radians in
 * Box2D, converted where they cross.
 */
#include "engine/physics/Joints.h"

#include <box2d/box2d.h>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

void FieldCodec<JointMotor>::Read(const Json& j, JointMotor& out, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error(Expected("{ \"motorSpeed\": n, \"maxMotorTorque\": n }", j));
  // A key that is left out keeps the value already in out. An unknown key is an error, but the
  // remaining keys are still read.
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Scope scope(ctx, it.key());
    if (it.key() == "motorSpeed") FieldCodec<float>::Read(*it, out.motorSpeed, ctx);
    else if (it.key() == "maxMotorTorque") FieldCodec<float>::Read(*it, out.maxMotorTorque, ctx);
    else ctx.Error("unknown key \"" + it.key() + "\" of a joint motor");
  }
}

void Joint::Describe(ClassBuilder<Joint>& c) {
  c.Abstract().Field("connectedBody", &Joint::connectedBody).Field("anchor", &Joint::anchor);
}

Joint::~Joint() = default;

void Joint::SetConnectedBody(PhysicsBody* body) {
  connectedBody = body;
  Rebuild();
}

Vec2 Joint::ReactionForce() const {
  if (!joint_) return {};
  // Box2D stores the impulse of a step, and the inverse step time turns it into a force: an
  // impulse of 0.2 at 50 steps per second is 10. Until lastInvStep_ is set, the result is zero.
  b2Vec2 f = joint_->GetReactionForce(lastInvStep_);
  return {f.x, f.y};
}

float Joint::ReactionTorque() const { return joint_ ? joint_->GetReactionTorque(lastInvStep_) : 0; }

void Joint::Rebuild() {
  if (!world_) return;
  // TryCreate returns at once while a joint exists, so the old one has to go first.
  DestroyJoint();
  TryCreate();
}

void Joint::OnEnabled() {
  if (broken_) return;
  world_ = &PhysicsWorld::Of(GetScene());
  // Registered before the first try, so the world also knows a joint whose bodies are not there
  // yet.
  world_->AddJoint(*this);
  TryCreate();
}

void Joint::OnDisabled() {
  if (!world_) return;
  DestroyJoint();
  world_->RemoveJoint(*this);
}

bool Joint::TryCreate() {
  if (joint_) return true;
  auto* own = Owner().GetComponent<PhysicsBody>();
  if (!own || connectedBody == own) {
    // TryCreate can run many times for one joint; reported_ keeps the message to a single line in
    // the log.
    if (!reported_)
      Log::Error(Class()->name + " on " + Owner().Path() +
                 (own ? ": it is connected to its own body" : ": its object has no PhysicsBody"));
    reported_ = true;
    return false;
  }
  if (!own->Box2DBody()) return false;
  b2Body* other = world_->ground_;
  // Unset means tied to the world. A reference that was set but no longer leads to a body must not
  // fall through to the ground body, or losing the partner would pin this body in place.
  if (!connectedBody.IsUnset()) {
    PhysicsBody* target = connectedBody.Get();
    if (!target || !target->Box2DBody()) return false;  // waits for it (or for good, once it is gone)
    other = target->Box2DBody();
  }
  joint_ = Create(*own->Box2DBody(), *other);
  // Leads from the Box2D joint back to this component.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  return true;
}

void Joint::DestroyJoint() {
  if (!joint_) return;
  world_->Box2D().DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint::Break() {
  // Set first: Destroy takes the component away later, and OnEnabled refuses a broken joint.
  broken_ = true;
  DestroyJoint();
  world_->RemoveJoint(*this);
  GetScene().Destroy(this);
}

void FixedJoint::Describe(ClassBuilder<FixedJoint>& c) { c.Field("breakTorque", &FixedJoint::breakTorque); }

b2Joint* FixedJoint::Create(b2Body& own, b2Body& other) {
  b2WeldJointDef def;
  // The pivot is where the body hangs from: a load on the own body turns about it.
  bool toWorld = connectedBody.IsUnset();
  // Initialize records the current relative pose, which the weld then holds. The pivot also
  // matters for breaking, because the reaction torque is measured about it.
  def.Initialize(&own, &other, toWorld ? own.GetWorldPoint(B2(anchor)) : other.GetPosition());
  return own.GetWorld()->CreateJoint(&def);
}

void WheelJoint::Describe(ClassBuilder<WheelJoint>& c) {
  c.Field("useMotor", &WheelJoint::useMotor)
      .Field("motorSpeed", &WheelJoint::motorSpeed)
      .Field("maxMotorTorque", &WheelJoint::maxMotorTorque)
      .Field("suspensionFrequency", &WheelJoint::suspensionFrequency)
      .Field("suspensionDampingRatio", &WheelJoint::suspensionDampingRatio)
      .Field("suspensionAngle", &WheelJoint::suspensionAngle);
}

b2Joint* WheelJoint::Create(b2Body& own, b2Body& other) {
  b2WheelJointDef def;
  Vec2 axis = Rotate({1, 0}, suspensionAngle);
  def.Initialize(&own, &other, own.GetWorldPoint(B2(anchor)), own.GetWorldVector(B2(axis)));
  def.enableMotor = useMotor;
  // Box2D turns body B relative to A; the own body is A, so the speed is the connected body's.
  def.motorSpeed = motorSpeed * kDegToRad;
  def.maxMotorTorque = maxMotorTorque;
  if (suspensionFrequency > 0) {
    // Stiffness and damping are worked out from the masses both bodies have now; a later mass
    // change does not alter them until the joint is made again.
    b2LinearStiffness(def.stiffness, def.damping, suspensionFrequency, suspensionDampingRatio, &own, &other);
  } else {
    def.enableLimit = true;  // no spring: the axle does not give
    def.lowerTranslation = def.upperTranslation = 0;
  }
  return own.GetWorld()->CreateJoint(&def);
}

void WheelJoint::SetUseMotor(bool on) {
  useMotor = on;
  if (auto* j = static_cast<b2WheelJoint*>(Box2DJoint())) {
    // The solver skips sleeping bodies, so both are woken for the change to take effect.
    j->EnableMotor(on);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
}

void WheelJoint::SetMotor(JointMotor motor) {
  motorSpeed = motor.motorSpeed;
  maxMotorTorque = motor.maxMotorTorque;
  if (auto* j = static_cast<b2WheelJoint*>(Box2DJoint())) {
    j->SetMotorSpeed(motorSpeed * kDegToRad);
    j->SetMaxMotorTorque(maxMotorTorque);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
}

float WheelJoint::JointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(Box2DJoint());
  return j ? j->GetJointAngularSpeed() * kRadToDeg : 0;
}

float WheelJoint::JointAngle() const {
  auto* j = static_cast<b2WheelJoint*>(Box2DJoint());
  // The difference of the two bodies' angles, not wrapped at a full turn: one and a half turns
  // from zero read as 540.
  return j ? j->GetJointAngle() * kRadToDeg : 0;
}

void DistanceJoint::Describe(ClassBuilder<DistanceJoint>& c) {
  c.Field("connectedAnchor", &DistanceJoint::connectedAnchor)
      .Field("autoConfigureDistance", &DistanceJoint::autoConfigureDistance)
      .Field("distance", &DistanceJoint::distance)
      .Field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly);
}

void DistanceJoint::SetDistance(float d) {
  distance = d;
  // Cleared before Rebuild, otherwise Create would measure the distance again and overwrite d.
  autoConfigureDistance = false;
  Rebuild();
}

b2Joint* DistanceJoint::Create(b2Body& own, b2Body& other) {
  b2DistanceJointDef def;
  b2Vec2 a = own.GetWorldPoint(B2(anchor));
  b2Vec2 b = other.GetWorldPoint(B2(connectedAnchor));
  def.Initialize(&own, &other, a, b);
  // Writes the measured length back to the field, so Distance() reports it: anchors at (0, 0) and
  // (3, 4) give 5.
  if (autoConfigureDistance) distance = def.length;
  def.length = distance;
  // Equal limits make a rod; a lower limit of 0 lets the anchors come closer, like a rope.
  def.minLength = maxDistanceOnly ? 0 : distance;
  def.maxLength = distance;
  return own.GetWorld()->CreateJoint(&def);
}

}  // namespace engine
