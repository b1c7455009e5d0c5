/*
 * Supplies the movement steps a controller calls from its own hooks, which communicate through
 * shared members. TestGround should run before DoubleJump and AnimateGround, because both read the
 * _isGrounded it stores. AnimateGround in turn stores _isAttacking for the controller to read.
 */
#include "game/player/GroundMotion.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/player/PlayerMotion.h"

namespace game {
namespace {
const engine::NameId kHorizontal = engine::Intern("Horizontal");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kIsGrounded = engine::Intern("IsGrounded");
const engine::NameId kVerticalVelocity = engine::Intern("VerticalVelocity");
const engine::NameId kLongIdle = engine::Intern("LongIdle");
const engine::NameId kAirJump = engine::Intern("AirJump");
}  // namespace

void GroundMotion::FindMotionParts(const engine::Component& controller) {
  _rigidbody = controller.GetComponent<engine::PhysicsBody>();
  _animator = controller.GetComponent<engine::Animator>();
  Require(controller, static_cast<bool>(_rigidbody), "the PhysicsBody on its object");
  Require(controller, static_cast<bool>(_animator), "the Animator on its object");
  Require(controller, static_cast<bool>(groundCheck), "groundCheck");
}

bool GroundMotion::TestGround() {
  _isGrounded = CircleTouches(groundCheck.Get(), groundCheckRadius, groundLayer);
  return _isGrounded;
}

void GroundMotion::SteerWithAxis(engine::GameObject& character) {
  const float h = engine::Input::GetAxisRaw(kHorizontal);
  _movement = {h, 0};
  // An axis of 0 matches neither side, so the character keeps its facing when the key is released.
  if ((h < 0 && _facingRight) || (h > 0 && !_facingRight)) Flip(character);
}

bool GroundMotion::AirJumpPressed(bool spacePressed) { return spacePressed || engine::Input::GetButtonDown(kAirJump); }

bool GroundMotion::DoubleJump(bool spacePressed) {
  // The reset comes before the early return, so landing restores the jump even in frames without a
  // press. It needs a call every frame, not only on input.
  if (_isGrounded) _dobleSalto = false;
  engine::PhysicsBody* body = _rigidbody.Get();
  if (!body || !spacePressed || _dobleSalto || _isGrounded) return false;
  // The vertical speed is replaced, not added to: falling at -6 with dobleJump 4 gives 4, so the
  // jump is equally strong at any fall speed.
  body->SetVelocity({body->Velocity().x, dobleJump});
  _dobleSalto = true;
  return true;
}

void GroundMotion::Drive(engine::Vec2 direction) {
  // Only the direction counts, not its length: (-0.5, 0) normalises to (-1, 0), so a speed of 2.5
  // gives -2.5.
  if (engine::PhysicsBody* body = _rigidbody.Get())
    body->SetVelocity({direction.Normalized().x * speed, body->Velocity().y});
}

void GroundMotion::AnimateGround(bool idle, engine::NameId attackTag) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetBool(kIdle, idle);
  animator->SetBool(kIsGrounded, _isGrounded);
  animator->SetFloat(kVerticalVelocity, _rigidbody ? _rigidbody->Velocity().y : 0.0f);
  _isAttacking = animator->CurrentStateHasTag(attackTag);

  // "Idle" serves here as a state tag, while above it names a bool parameter.
  if (animator->CurrentStateHasTag(kIdle)) {
    // Not reset when it fires: the trigger is set again every frame the idle state lasts.
    _longIdleTimer += engine::Time::Delta();
    if (_longIdleTimer >= longIdleTime) animator->SetTrigger(kLongIdle);
  } else {
    // Leaving the idle state drops the time gathered, so the wait must be unbroken.
    _longIdleTimer = 0;
  }
}

void GroundMotion::Flip(engine::GameObject& character) {
  // The flag and the mirrored image must change together, since callers compare the flag with the
  // input to decide whether to turn.
  _facingRight = !_facingRight;
  MirrorX(character);
}

}  // namespace game
