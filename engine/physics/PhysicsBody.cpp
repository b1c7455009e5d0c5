/*
 * Creates a Box2D body while the component is enabled and carries its state across the times when
 * there is none. Enabling builds the body from the fields and the pending velocity, takes over the
 * colliders that now belong to it, then sets the mass and applies the pending impulse. Disabling
 * saves the velocity, hands the colliders on and destroys the body. Setters store their field and
 * also pass the value to the body if one exists. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToBox2D(PhysicsBody::BodyType type) {
  switch (type) {
    case PhysicsBody::BodyType::Static: return b2_staticBody;
    case PhysicsBody::BodyType::Kinematic: return b2_kinematicBody;
    case PhysicsBody::BodyType::Dynamic: break;
  }
  // Dynamic leaves the switch and ends here, as does a value outside the enum.
  return b2_dynamicBody;
}

}  // namespace

void PhysicsBody::Describe(ClassBuilder<PhysicsBody>& c) {
  c.Field("bodyType", &PhysicsBody::bodyType)
      .Field("gravityScale", &PhysicsBody::gravityScale)
      .Field("simulated", &PhysicsBody::simulated)
      .Field("fixedRotation", &PhysicsBody::fixedRotation)
      .Field("mass", &PhysicsBody::mass)
      .Field("linearDamping", &PhysicsBody::linearDamping)
      .Field("angularDamping", &PhysicsBody::angularDamping)
      .Field("continuous", &PhysicsBody::continuous);
}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::OnEnabled() {
  world_ = &PhysicsWorld::Of(GetScene());
  GameObject& o = Owner();
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  def.position.Set(o.Position().x, o.Position().y);
  def.angle = o.Rotation() * kDegToRad;
  def.gravityScale = gravityScale;
  def.fixedRotation = fixedRotation;
  def.enabled = simulated;
  def.linearDamping = linearDamping;
  def.angularDamping = angularDamping;
  def.bullet = continuous;
  def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
  def.angularVelocity = pendingAngularVelocity_ * kDegToRad;
  link_.object = &o;
  link_.component = this;
  link_.body = world_->Box2D().CreateBody(&def);
  // Starts out equal to the object's transform, so that creating the body does not look like a
  // teleport.
  link_.syncedPosition = {def.position.x, def.position.y};
  link_.syncedRotation = o.Rotation();
  world_->AddLink(link_);
  o.Watch(WatchChannel::Physics);

  // Colliders enabled before this body (earlier on the object, or below it) move over.
  std::vector<Collider*> colliders;
  colliders.swap(world_->scratchColliders_);  // its room is kept from one body to the next
  colliders.clear();
  // This also finds colliders that belong to a nearer body further down; the FindBody test below
  // leaves those where they are.
  o.GetComponentsInChildren(colliders);
  for (Collider* c : colliders)
    if (c->link_ && c->link_ != &link_ && c->FindBody() == &link_) c->Reattach();
  colliders.swap(world_->scratchColliders_);
  // Has to follow the colliders, whose fixtures supply mass and inertia, and precede the impulse,
  // whose effect depends on the mass: an impulse of 10 on a mass of 2 adds a speed of 5.
  ApplyMass();
  if (pendingImpulse_ != Vec2{}) AddImpulse(pendingImpulse_);
  pendingImpulse_ = {};
}

void PhysicsBody::OnDisabled() {
  if (!link_.body) return;
  if (GetScene().TearingDown()) {
    // The world goes after every object of its scene and frees every body at once: nothing
    // needs taking apart, nor telling the world.
    link_.body = nullptr;
    return;
  }
  Owner().Unwatch(WatchChannel::Physics);
  b2Body* body = link_.body;
  b2Vec2 v = body->GetLinearVelocity();
  // Goes into the next body's definition, so a body switched off at speed 3 resumes at 3 when
  // enabled again.
  pendingVelocity_ = {v.x, v.y};
  pendingAngularVelocity_ = body->GetAngularVelocity() * kRadToDeg;
  closing_ = true;  // the colliders look past this body for a new one
  // Detaching edits the body's list: walk a copy, in the world's scratch (the body keeps its
  // list's room for when it is enabled again).
  std::vector<Collider*> colliders;
  colliders.swap(world_->scratchColliders_);
  colliders.assign(link_.colliders.begin(), link_.colliders.end());
  link_.colliders.clear();
  for (Collider* c : colliders) {
    c->Detach();
    // A collider whose object is going away follows in a moment: no need for a new body.
    const GameObject& co = c->Owner();
    if (co.ActiveInHierarchy() && !IsGoingAway(co) && c->IsActiveAndEnabled()) c->Attach();
  }
  colliders.swap(world_->scratchColliders_);
  closing_ = false;
  link_.body = nullptr;
  world_->RemoveLink(link_);
  // Box2D frees a body's fixtures along with it, so the colliders must have let go of theirs
  // before this.
  world_->Box2D().DestroyBody(body);
  world_->FlushChanges();
}

void PhysicsBody::ApplyMass() {
  b2Body* body = link_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' densities, so a mass set by an earlier call is not scaled
  // twice.
  body->ResetMassData();
  if (mass <= 0) return;
  b2MassData data;
  body->GetMassData(&data);
  // Inertia scales with the mass; Box2D keeps it about the centre it reports.
  float ratio = data.mass > 0 ? mass / data.mass : 1;
  // If the fixtures give mass 2 and inertia 0.5, a mass of 6 makes the ratio 3 and the inertia
  // 1.5. Without fixture mass the inertia is 0, and torques do not turn the body.
  data.I = data.mass > 0 ? data.I * ratio : 0;
  data.mass = mass;
  body->SetMassData(&data);
}

void PhysicsBody::SetType(BodyType type) {
  bodyType = type;
  if (!link_.body) return;
  world_->Retype(*link_.body, ToBox2D(type));
  // ApplyMass skips bodies that are not dynamic, so one that has just become dynamic gets the
  // designer's mass here.
  ApplyMass();
  world_->FlushChanges();
}

void PhysicsBody::SetSimulated(bool on) {
  simulated = on;
  if (!link_.body) return;
  // The body and its fixtures stay in existence, unlike when the component is disabled, so
  // velocity needs no saving.
  link_.body->SetEnabled(on);
  world_->FlushChanges();
}

void PhysicsBody::SetGravityScale(float scale) {
  gravityScale = scale;
  if (link_.body) {
    link_.body->SetGravityScale(scale);
    // Gravity is not applied to a sleeping body, so one at rest would ignore the new scale.
    link_.body->SetAwake(true);
  }
}

void PhysicsBody::SetFixedRotation(bool fixed) {
  fixedRotation = fixed;
  if (link_.body) link_.body->SetFixedRotation(fixed);
}

void PhysicsBody::SetLinearDamping(float damping) {
  linearDamping = damping;
  if (link_.body) link_.body->SetLinearDamping(damping);
}

float PhysicsBody::Mass() const {
  if (link_.body) return link_.body->GetMass();
  // Without a body this is the bare field, which is 0 when the mass is meant to come from the
  // densities.
  return mass;
}

Vec2 PhysicsBody::Velocity() const {
  if (!link_.body) return pendingVelocity_;
  b2Vec2 v = link_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
  if (!link_.body) {
    // Replaces the earlier pending value, whereas pending impulses add up.
    pendingVelocity_ = velocity;
    return;
  }
  link_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float PhysicsBody::AngularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  if (!link_.body) {
    pendingAngularVelocity_ = degreesPerSecond;
    return;
  }
  link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void PhysicsBody::AddImpulse(Vec2 impulse) {
  if (!link_.body) {
    // Impulses of (1, 0) and (2, 0) are applied as one of (3, 0) on enabling, on top of the
    // pending velocity.
    pendingImpulse_ += impulse;
    return;
  }
  link_.body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void PhysicsBody::AddForce(Vec2 force) {
  // A force counts for one step only, so without a body it is dropped rather than kept.
  if (link_.body) link_.body->ApplyForceToCenter({force.x, force.y}, true);
}

void PhysicsBody::MovePosition(Vec2 position) {
  GameObject& o = Owner();
  o.SetPosition({position.x, position.y, o.Position().z});
  if (!link_.body) return;
  // A jump, not a sweep: nothing between the old and the new place is hit. The angle is passed
  // back unchanged.
  link_.body->SetTransform({position.x, position.y}, link_.body->GetAngle());
  link_.body->SetAwake(true);
  // Read back from the object, so it matches what the world will compare and the move is not
  // pushed again as a teleport.
  link_.syncedPosition = o.Position().XY();
}

Vec2 PhysicsBody::Position() const {
  // Without a body the object's own transform is the only source; with one, the body's position is
  // used.
  if (!link_.body) return Owner().Position().XY();
  b2Vec2 p = link_.body->GetPosition();
  return {p.x, p.y};
}

}  // namespace engine
