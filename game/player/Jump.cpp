/*
 * Tests the ground each frame, refills the air jump there, and turns a press flag read from
 * another component into one jump at most. Both kinds of jump share one velocity reset and
 * impulse; they differ in force and sound, and the ground jump adds dust.
 */
#include "game/player/Jump.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "game/player/BotonPress2.h"
#include "game/player/PlayerMotion.h"
#include "game/player/PlayerSounds.h"

namespace game {

void Jump::OnFirstFrame() {
  rb = GetComponent<engine::PhysicsBody>();
  vitals_.Find(Owner());
  sounds_ = GetComponent<PlayerSounds>();
  Require(*this, static_cast<bool>(rb), "the PhysicsBody on its object");
  Require(*this, static_cast<bool>(groundCheck), "groundCheck");
  Require(*this, static_cast<bool>(bottonScriptJump), "bottonScriptJump");
}

void Jump::OnFrame() {
  isGrounded = CircleTouches(groundCheck.Get(), _gcheck, groundLayer);
  // Refilled before the early return below, so a landing counts even on a frame with no press or
  // with a dead player.
  if (isGrounded) doubleJumpAvailable = true;
  if (!bottonScriptJump || !bottonScriptJump->_buttonPressed2 || vitals_.IsDead()) return;

  if (isGrounded) {
    engine::Log::Info("saltoBasico");
    Jump1(jumpForce);
    if (_particulasPolvo) _particulasPolvo->Play();
    if (sounds_) sounds_->Jumped();
  } else if (doubleJumpAvailable) {
    engine::Log::Info("DobleSalto");
    Jump1(doubleJumpForce);
    // Spent until the next grounded frame: a further press in the same flight matches neither
    // branch.
    doubleJumpAvailable = false;
    if (sounds_) sounds_->DoubleJumped();
  }
}

// The vertical velocity before the jump neither adds to it nor takes from it.
void Jump::Jump1(float force) {
  if (!rb) return;
  // Only y is cleared; x is written back as read, so a running jump keeps its pace.
  rb->SetVelocity({rb->Velocity().x, 0});
  rb->AddImpulse({0, force});
}

void Jump::Describe(engine::ClassBuilder<Jump>& c) {
  c.Field("doubleJumpForce", &Jump::doubleJumpForce)
      .Field("jumpForce", &Jump::jumpForce)
      .Field("_gcheck", &Jump::_gcheck)
      .Field("groundCheck", &Jump::groundCheck)
      .Field("groundLayer", &Jump::groundLayer)
      .Field("_particulasPolvo", &Jump::_particulasPolvo)
      .Field("bottonScriptJump", &Jump::bottonScriptJump)
      .State("isGrounded", &Jump::isGrounded)
      .State("doubleJumpAvailable", &Jump::doubleJumpAvailable)
      .State("rb", &Jump::rb);
}

}  // namespace game
