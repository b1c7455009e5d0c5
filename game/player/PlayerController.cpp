/*
 * Splits the character's control over the engine's callbacks. The frame reads input and updates
 * movement and ground state, the physics step drives the body from that movement, and the late
 * frame picks the animation. They share the inherited movement, ground, facing and attack state,
 * so a change to one of these fields reaches all three. Death stops input handling, while an
 * attack holds back steering, driving, the ground jump and a new attack.
 */
#include "game/player/PlayerController.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/PlayerMotion.h"

namespace game {
namespace {
const engine::NameId kJumpButton = engine::Intern("Jump");
const engine::NameId kFire1 = engine::Intern("Fire1");
const engine::NameId kFire2 = engine::Intern("Fire2");
const engine::NameId kAttack = engine::Intern("Attack");
const engine::NameId kLanzarHacha = engine::Intern("LanzarHacha");
constexpr engine::Vec3 kForward{0, 0, 1};
// The throw goes upwards at an angle: the vertical impulse is this share of the horizontal.
constexpr float kThrowLift = 0.7f;
}  // namespace

void PlayerController::OnCreated() {
  vitals_.Find(Owner());
  FindMotionParts(*this);
}

// With no such component in the scene, the reference fails the test in OnFrame and no axe can be
// thrown.
void PlayerController::OnFirstFrame() { scorehachas = GetScene().FindComponent<ScoreManagerHachas>(); }

void PlayerController::OnFrame() {
  if (vitals_.IsDead()) {
    // Cleared so that later physics steps do not go on driving the body with the last steering
    // before death.
    _movement = {0, 0};
    TestGround();
    return;
  }
  if (!_isAttacking) SteerWithAxis(Owner());

  // Runs before the jump and attack checks, so that they see this frame's ground state and not the
  // previous one.
  TestGround();
  if (_rigidbody && engine::Input::GetButtonDown(kJumpButton) && _isGrounded && !_isAttacking)
    _rigidbody->AddImpulse({0, jumpForce});
  DoubleJump(AirJumpPressed(engine::Input::GetKeyDown(engine::Key::Space)));

  if (engine::Input::GetButtonDown(kFire1) && _isGrounded && !_isAttacking && _animator) _animator->SetTrigger(kAttack);

  // A count of 1 allows the throw and is then used up; at 0 the button does nothing. Neither the
  // ground nor an attack is checked, so a throw also works in the air.
  if (engine::Input::GetButtonDown(kFire2) && scorehachas && scorehachas->scoreHachas >= 1) {
    if (_animator) _animator->Play(kLanzarHacha);
    if (_facingRight) LanzarHachaDrch();
    else LanzarHachaIzq();
    if (ScoreManagerHachas::instance) ScoreManagerHachas::instance->ChangeScoreHachas(-1);
  }
}

void PlayerController::OnPhysicsStep() {
  // During an attack the body keeps whatever velocity it has, a jump's included.
  if (!_isAttacking) Drive(_movement);
}

// The limit applies to the squared length: 1e-10 stands for a length of 0.00001, so tiny rounding
// remainders still count as standing still.
void PlayerController::OnLateFrame() { AnimateGround(_movement.LengthSquared() < 1e-10f, kAttack); }

void PlayerController::LanzarHachaDrch() {
  // The offset changes z alone, so the axe starts at the character's own x and y. With Lanzar at 4
  // the impulse is (4, 2.8).
  ThrowAxe(GetScene(), PrefapHacha, Owner().Position() + kForward, {Lanzar, kThrowLift * Lanzar});
}

void PlayerController::LanzarHachaIzq() {
  // Only the horizontal part changes sign: with Lanzar at 4 the impulse is (-4, 2.8), still
  // upwards.
  ThrowAxe(GetScene(), PrefapHacha, Owner().Position() + kForward, {-Lanzar, kThrowLift * Lanzar});
}

void PlayerController::Describe(engine::ClassBuilder<PlayerController>& c) {
  c.Field("longIdleTime", &PlayerController::longIdleTime)
      .Field("speed", &PlayerController::speed)
      .Field("jumpForce", &PlayerController::jumpForce)
      .Field("dobleJump", &PlayerController::dobleJump)
      .Field("Lanzar", &PlayerController::Lanzar)
      .Field("PrefapHacha", &PlayerController::PrefapHacha)
      .Field("groundCheck", &PlayerController::groundCheck)
      .Field("groundLayer", &PlayerController::groundLayer)
      .Field("groundCheckRadius", &PlayerController::groundCheckRadius)
      .State("_rigidbody", &PlayerController::_rigidbody)
      .State("_animator", &PlayerController::_animator)
      .State("_longIdleTimer", &PlayerController::_longIdleTimer)
      .State("_movement", &PlayerController::_movement)
      .State("_facingRight", &PlayerController::_facingRight)
      .State("_isGrounded", &PlayerController::_isGrounded)
      .State("_dobleSalto", &PlayerController::_dobleSalto)
      .State("_isAttacking", &PlayerController::_isAttacking)
      .State("scorehachas", &PlayerController::scorehachas);
}

}  // namespace game
