/*
 * Walks an enemy by rewriting its horizontal velocity and leaving the vertical one to physics. The
 * physics step probes the floor and leaves the answer in mustTurn; the frame step reaches Patrol
 * through the derived class's PatrolStep and acts on it. Both do nothing while mustPatrol is
 * false, so a derived class pauses the walk by clearing that flag.
 */
#include "game/enemies/GroundPatrol.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {
constexpr float kProbeRadius = 0.1f;
}  // namespace

void GroundPatrol::Describe(engine::ClassBuilder<GroundPatrol>& c) { c.Abstract().Check(&GroundPatrol::CheckData); }

void GroundPatrol::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::Animator>();
  check.Required(_rb, "_rb");
  check.Required(groundCheckPos, "groundCheckPos");
  check.Required(_bodyCollider, "_bodyCollider");
}

void GroundPatrol::OnCreated() { _anim = GetComponent<engine::Animator>(); }

void GroundPatrol::OnFirstFrame() { mustPatrol = true; }

void GroundPatrol::OnFrame() {
  if (mustPatrol) PatrolStep();
}

void GroundPatrol::OnPhysicsStep() {
  if (!mustPatrol) return;
  engine::GameObject* probe = groundCheckPos.Get();
  if (!probe) return;
  mustTurn =
      engine::PhysicsWorld::Of(GetScene()).OverlapCircle(probe->Position().XY(), kProbeRadius, groundLayer) == nullptr;
}

// With a physics step of 0.02 s, WalkSpeed 100 and direction 1 give a horizontal velocity of 2.
void GroundPatrol::Patrol(float direction, engine::NameId walkingState) {
  engine::CapsuleCollider* body = _bodyCollider.Get();
  if (mustTurn || (body && body->IsTouchingLayers(groundLayer))) Flip();
  // The step length read as a speed factor: the walk follows the physics step setting.
  if (engine::PhysicsBody* rb = _rb.Get())
    rb->SetVelocity({direction * WalkSpeed * engine::Time::PhysicsStep(), rb->Velocity().y});
  PlayState(walkingState);
}

void GroundPatrol::Flip() {
  engine::Vec3 scale = Owner().LocalScale();
  Owner().SetLocalScale({-scale.x, scale.y, 0});
  // Scale and speed change sign together, so the picture and the walking direction stay matched.
  WalkSpeed = -WalkSpeed;
  mustPatrol = true;
}

void GroundPatrol::PlayState(engine::NameId state) {
  if (engine::Animator* anim = _anim.Get()) anim->Play(state);
}

}  // namespace game
