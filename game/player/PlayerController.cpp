#include "game/player/PlayerController.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/PlayerMotion.h"

namespace game {
namespace {
const engine::NameId kHorizontal = engine::Intern("Horizontal");
const engine::NameId kJumpButton = engine::Intern("Jump");
const engine::NameId kFire1 = engine::Intern("Fire1");
const engine::NameId kFire2 = engine::Intern("Fire2");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kIsGrounded = engine::Intern("IsGrounded");
const engine::NameId kVerticalVelocity = engine::Intern("VerticalVelocity");
const engine::NameId kLongIdle = engine::Intern("LongIdle");
const engine::NameId kAttack = engine::Intern("Attack");
const engine::NameId kLanzarHacha = engine::Intern("LanzarHacha");
constexpr engine::Vec3 kForward{0, 0, 1};
// The throw goes upwards at an angle: the vertical impulse is this share of the horizontal.
constexpr float kThrowLift = 0.7f;
}  // namespace

void PlayerController::OnCreated() {
  _rigidbody = GetComponent<engine::PhysicsBody>();
  _animator = GetComponent<engine::Animator>();
  vitals_.Find(Owner());
  Require(*this, static_cast<bool>(_rigidbody), "the PhysicsBody on its object");
  Require(*this, static_cast<bool>(_animator), "the Animator on its object");
  Require(*this, static_cast<bool>(groundCheck), "groundCheck");
}

void PlayerController::OnFirstFrame() { scorehachas = GetScene().FindComponent<ScoreManagerHachas>(); }

void PlayerController::OnFrame() {
  if (vitals_.IsDead()) {
    _movement = {0, 0};
    _isGrounded = CircleTouches(groundCheck.Get(), groundCheckRadius, groundLayer);
    return;
  }
  if (!_isAttacking) {
    const float h = engine::Input::GetAxisRaw(kHorizontal);
    _movement = {h, 0};
    if ((h < 0 && _facingRight) || (h > 0 && !_facingRight)) Flip();
  }

  _isGrounded = CircleTouches(groundCheck.Get(), groundCheckRadius, groundLayer);
  if (_isGrounded) _dobleSalto = false;

  if (_rigidbody) {
    if (engine::Input::GetButtonDown(kJumpButton) && _isGrounded && !_isAttacking)
      _rigidbody->AddImpulse({0, jumpForce});
    if (engine::Input::GetKeyDown(engine::Key::Space) && !_dobleSalto && !_isGrounded) {
      _rigidbody->SetVelocity({_rigidbody->Velocity().x, dobleJump});
      _dobleSalto = true;
    }
  }

  if (engine::Input::GetButtonDown(kFire1) && _isGrounded && !_isAttacking && _animator) _animator->SetTrigger(kAttack);

  if (engine::Input::GetButtonDown(kFire2) && scorehachas && scorehachas->scoreHachas >= 1) {
    if (_animator) _animator->Play(kLanzarHacha);
    if (_facingRight) LanzarHachaDrch();
    else LanzarHachaIzq();
    if (ScoreManagerHachas::instance) ScoreManagerHachas::instance->ChangeScoreHachas(-1);
  }
}

void PlayerController::OnPhysicsStep() {
  // During an attack the body keeps whatever velocity it has, a jump's included.
  if (_isAttacking || !_rigidbody) return;
  const engine::Vec2 direction = _movement.Normalized();
  _rigidbody->SetVelocity({direction.x * speed, _rigidbody->Velocity().y});
}

void PlayerController::OnLateFrame() {
  if (!_animator) return;
  _animator->SetBool(kIdle, _movement.LengthSquared() < 1e-10f);
  _animator->SetBool(kIsGrounded, _isGrounded);
  _animator->SetFloat(kVerticalVelocity, _rigidbody ? _rigidbody->Velocity().y : 0.0f);
  _isAttacking = _animator->CurrentStateHasTag(kAttack);

  if (_animator->CurrentStateHasTag(kIdle)) {
    _longIdleTimer += engine::Time::Delta();
    if (_longIdleTimer >= longIdleTime) _animator->SetTrigger(kLongIdle);
  } else {
    _longIdleTimer = 0;
  }
}

void PlayerController::Flip() {
  _facingRight = !_facingRight;
  MirrorX(Owner());
}

void PlayerController::LanzarHachaDrch() {
  ThrowAxe(GetScene(), PrefapHacha, Owner().Position() + kForward, {Lanzar, kThrowLift * Lanzar});
}

void PlayerController::LanzarHachaIzq() {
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
ENGINE_REGISTER(PlayerController);

}  // namespace game
