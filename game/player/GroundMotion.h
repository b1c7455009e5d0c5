#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// Walking, the ground test, the double jump, facing and the ground animation parameters that
// both player controllers share. Each controller inherits this beside engine::Component and
// registers these members as its own fields, under the same names; it calls the steps below
// from its hooks in its own order.
class GroundMotion {
 public:
  // Designer data.
  float longIdleTime = 5;
  float speed = 2.5f;
  float jumpForce = 2.5f;
  float dobleJump = 4;
  engine::Ref<engine::GameObject> groundCheck;
  engine::LayerMask groundLayer;
  float groundCheckRadius = 0;

  // Run-time state.
  engine::Ref<engine::PhysicsBody> _rigidbody;  // found on the character's object
  engine::Ref<engine::Animator> _animator;      // found on the character's object
  float _longIdleTimer = 0;
  engine::Vec2 _movement;
  bool _facingRight = true;
  bool _isGrounded = false;
  bool _dobleSalto = false;
  bool _isAttacking = false;

 protected:
  ~GroundMotion() = default;

  // Finds the body and the animator beside `controller`; one error line for each part the
  // motion needs and lacks.
  void FindMotionParts(const engine::Component& controller);
  // Whether the circle at the ground check touches the ground layers, kept in _isGrounded.
  bool TestGround();
  // The raw "Horizontal" axis becomes the movement, and the character turns to face it.
  void SteerWithAxis(engine::GameObject& character);
  // Landing gives the double jump back; Space in the air spends it. True when it jumped.
  bool DoubleJump(bool spacePressed);
  // The double jump's input: the space key, or the "AirJump" button, which is how a controller
  // (without a space key) double-jumps.
  static bool AirJumpPressed(bool spacePressed);
  // Sets the sideways velocity along `direction` at `speed`, keeping the vertical one.
  void Drive(engine::Vec2 direction);
  // "Idle", "IsGrounded" and "VerticalVelocity"; whether the state playing is an attack (its
  // tag); the "LongIdle" trigger once the idle state has lasted longIdleTime.
  void AnimateGround(bool idle, engine::NameId attackTag);
  void Flip(engine::GameObject& character);
};

}  // namespace game
