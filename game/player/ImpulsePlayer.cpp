/*
 * Adds an impulse to the body on each physics step, taking its sideways sign from the ComboPlayer
 * on the same object.
 */
#include "game/player/ImpulsePlayer.h"

#include "engine/core/ClassBuilder.h"
#include "game/player/ComboPlayer.h"
#include "game/player/PlayerMotion.h"

namespace game {

void ImpulsePlayer::OnFirstFrame() {
  // Both references are registered as fields, but this lookup replaces whatever data put in them.
  _MyRB = GetComponent<engine::PhysicsBody>();
  _scriptCombo = GetComponent<ComboPlayer>();
  Require(*this, static_cast<bool>(_MyRB), "the PhysicsBody on its object");
  Require(*this, static_cast<bool>(_scriptCombo), "the ComboPlayer on its object");
}

void ImpulsePlayer::OnPhysicsStep() {
  // Enabled before its first frame ran (by designer data, say): nothing to push yet.
  if (!_MyRB || !_scriptCombo) return;
  // Facing is read afresh at each step, so a turn reverses the push: _fuerzaX of 3 gives -3 when
  // facing left, while _fuerzaY keeps its sign.
  const float x = _scriptCombo->_facingRight ? _fuerzaX : -_fuerzaX;
  _MyRB->AddImpulse({x, _fuerzaY});
}

void ImpulsePlayer::Describe(engine::ClassBuilder<ImpulsePlayer>& c) {
  c.Field("_MyRB", &ImpulsePlayer::_MyRB)
      .Field("_fuerzaX", &ImpulsePlayer::_fuerzaX)
      .Field("_fuerzaY", &ImpulsePlayer::_fuerzaY)
      .Field("_scriptCombo", &ImpulsePlayer::_scriptCombo);
}

}  // namespace game
