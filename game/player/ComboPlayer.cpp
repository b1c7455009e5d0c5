/*
 * Reads the devices in the frame hook, moves the body in the physics step and updates the animator
 * in the late frame. The frame hook fills two movement vectors, one from the keyboard axis and one
 * from the joystick, and teclado picks the one that drives the body. The attack flag found in the
 * late frame limits steering and new attack presses afterwards. Button handlers run outside this
 * cycle and so check for death themselves.
 */
#include "game/player/ComboPlayer.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/PlayerMotion.h"

namespace game {
namespace {
const engine::NameId kJumpButton = engine::Intern("Jump");
const engine::NameId kIsWater = engine::Intern("IsWater");
const engine::NameId kAttackOneTag = engine::Intern("AttackOne");
const engine::NameId kAttack3 = engine::Intern("Attack3");
const engine::NameId kLanzarHacha = engine::Intern("LanzarHacha");
constexpr float kJoystickThreshold = 0.1f;
// The throw spawns the axe one unit along the character's forward axis (z): in front of it
// in drawing order, at the same (x, y).
constexpr engine::Vec3 kForward{0, 0, 1};
}  // namespace

void ComboPlayer::OnCreated() {
  instance = this;
  vitals_.Find(Owner());
  sounds_ = GetComponent<PlayerSounds>();
  FindMotionParts(*this);
}

void ComboPlayer::OnFirstFrame() { scorehachas = GetScene().FindComponent<ScoreManagerHachas>(); }

void ComboPlayer::OnFrame() {
  ShowThrowButton();

  // Both contact tests come before the death check, so the ground and water flags stay current for
  // a dead character and OnLateFrame still animates its fall.
  TestGround();
  _isWater = CircleTouches(groundCheck.Get(), groundCheckRadius, WaterLayer);
  if (vitals_.IsDead()) {
    // The body falls and lands, but takes no more orders from any device.
    _movement = _movemenTest = {0, 0};
    // With zero here the physics step no longer turns the character, and OnLateFrame reports it as
    // idle.
    horizontalMove = 0;
    return;
  }

  // During an attack _movement is not rewritten, so it keeps the direction it had when the strike
  // began.
  if (!_isAttacking) SteerWithAxis(Owner());

  const bool jumpPressed = engine::Input::GetButtonDown(kJumpButton);
  const bool spacePressed = engine::Input::GetKeyDown(engine::Key::Space);
  if (_rigidbody) {
    // The jump leaves _isGrounded as it is until the next test, so DoubleJump below refuses in
    // this same frame and one press cannot give both jumps.
    if (jumpPressed && _isGrounded) {
      _rigidbody->AddImpulse({0, jumpForce});
      PlayDust();
      if (sounds_) sounds_->Jumped();
    }
    // DoubleJump stands first in the condition because it does the jump itself; behind the sound
    // checks, it would be skipped without a PlayerSounds or in water.
    if (DoubleJump(AirJumpPressed(spacePressed)) && sounds_ && !_isWater) sounds_->DoubleJumped();
    if (jumpPressed && _isWater) SwimStroke();
    if (spacePressed && _isWater) SwimStroke();
  }

  const float j = joystick ? joystick->Horizontal() : 0.0f;
  // The stick is reduced to three values: 0.05 gives 0, 0.3 gives 1 and -0.6 gives -1, so a slight
  // tilt is ignored and any larger one means full speed.
  if (j >= kJoystickThreshold) horizontalMove = 1;
  else if (j <= -kJoystickThreshold) horizontalMove = -1;
  else horizontalMove = 0;
  _movemenTest = {horizontalMove, 0};
}

void ComboPlayer::OnPhysicsStep() {
  if (!_rigidbody) return;
  Drive(teclado ? _movement : _movemenTest);
  // Zero matches neither side, so a released stick keeps the last facing.
  if ((horizontalMove < 0 && _facingRight) || (horizontalMove > 0 && !_facingRight)) Flip(Owner());
}

void ComboPlayer::OnLateFrame() {
  if (!_animator) return;
  // The keyboard does not take part: in keyboard mode "Idle" stays true while the body moves.
  AnimateGround(horizontalMove == 0, kAttackOneTag);
  _animator->SetBool(kIsWater, _isWater);
}

void ComboPlayer::SwimStroke() {
  _rigidbody->AddImpulse({0, jumpForce});
  PlayDust();
  if (sounds_) sounds_->Stroked();
}

void ComboPlayer::PlayDust() {
  if (_particulasPolvo) _particulasPolvo->Play();
}

void ComboPlayer::Jump() {
  // This handler acts only in water; the ground jump is in OnFrame.
  if (!_isWater || !_rigidbody || vitals_.IsDead()) return;
  _rigidbody->AddImpulse({0, jumpForce});
  if (sounds_) sounds_->Stroked();
  // Shares _dobleSalto with the air jump: the first stroke sets the vertical speed to dobleJump
  // outright, and later ones add only the impulse until DoubleJump sees the ground and clears the
  // flag.
  if (!_dobleSalto) {
    _rigidbody->SetVelocity({_rigidbody->Velocity().x, dobleJump});
    _dobleSalto = true;
  }
}

void ComboPlayer::PolvoCaida() { PlayDust(); }

void ComboPlayer::BotonDeataque() {
  if (vitals_.IsDead()) return;
  // In the air the strike plays directly and buffers nothing, so the combo hooks take no part in
  // it.
  if (!_isGrounded && _animator) _animator->Play(kAttack3);
  // Presses during a strike are dropped, and there is no counter: several accepted presses
  // before the next hook update count as one.
  if (!_isAttacking && _isGrounded) inputReceived = true;
}

int ComboPlayer::AxesInStock() const { return scorehachas ? scorehachas->scoreHachas : 0; }

void ComboPlayer::ShowThrowButton() {
  // Only shows the button; hiding it is left to BotonLanzarHachas.
  if (AxesInStock() >= 1 && BottonLanzar) BottonLanzar->SetActive(true);
}

void ComboPlayer::BotonLanzarHachas() {
  if (vitals_.IsDead()) return;
  if (AxesInStock() > 0) {
    if (_animator) _animator->Play(kLanzarHacha);
    // Facing picks the sign of the throw: with Lanzar at 4 the axe gets (4, 0) to the right and
    // (-4, 0) to the left.
    if (_facingRight) LanzarHachaDrch();
    else LanzarHachaIzq();
    if (ScoreManagerHachas::instance) ScoreManagerHachas::instance->ChangeScoreHachas(-1);
  }
  // The stock is read again after the change above, so that a count that has just reached 0 hides
  // the button.
  if (AxesInStock() == 0 && BottonLanzar) BottonLanzar->SetActive(false);
}

void ComboPlayer::LanzarHachaDrch() { ThrowAxe(GetScene(), PrefapHacha, Owner().Position() + kForward, {Lanzar, 0}); }

void ComboPlayer::LanzarHachaIzq() { ThrowAxe(GetScene(), PrefapHacha, Owner().Position() + kForward, {-Lanzar, 0}); }

void ComboPlayer::Describe(engine::ClassBuilder<ComboPlayer>& c) {
  // Members inherited from GroundMotion, such as speed and _isGrounded, are listed here too, since
  // that base has no Describe.
  c.State("horizontalMove", &ComboPlayer::horizontalMove)
      .Field("joystick", &ComboPlayer::joystick)
      .Field("teclado", &ComboPlayer::teclado)
      .Field("longIdleTime", &ComboPlayer::longIdleTime)
      .Field("speed", &ComboPlayer::speed)
      .Field("jumpForce", &ComboPlayer::jumpForce)
      .Field("dobleJump", &ComboPlayer::dobleJump)
      .Field("Lanzar", &ComboPlayer::Lanzar)
      .State("inputReceived", &ComboPlayer::inputReceived)
      .Field("BottonLanzar", &ComboPlayer::BottonLanzar)
      .Field("PrefapHacha", &ComboPlayer::PrefapHacha)
      .Field("groundCheck", &ComboPlayer::groundCheck)
      .Field("groundLayer", &ComboPlayer::groundLayer)
      .Field("WaterLayer", &ComboPlayer::WaterLayer)
      .Field("groundCheckRadius", &ComboPlayer::groundCheckRadius)
      .Field("_particulasPolvo", &ComboPlayer::_particulasPolvo)
      .State("_rigidbody", &ComboPlayer::_rigidbody)
      .State("_animator", &ComboPlayer::_animator)
      .State("_longIdleTimer", &ComboPlayer::_longIdleTimer)
      .State("_movement", &ComboPlayer::_movement)
      .State("_movemenTest", &ComboPlayer::_movemenTest)
      .State("_facingRight", &ComboPlayer::_facingRight)
      .State("_isGrounded", &ComboPlayer::_isGrounded)
      .State("_isWater", &ComboPlayer::_isWater)
      .State("_dobleSalto", &ComboPlayer::_dobleSalto)
      .State("_isAttacking", &ComboPlayer::_isAttacking)
      .State("scorehachas", &ComboPlayer::scorehachas)
      .Method<&ComboPlayer::Jump>("Jump")
      .Method<&ComboPlayer::PolvoCaida>("PolvoCaida")
      .Method<&ComboPlayer::BotonDeataque>("BotonDeataque")
      .Method<&ComboPlayer::BotonLanzarHachas>("BotonLanzarHachas");
}

}  // namespace game
