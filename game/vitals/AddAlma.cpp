/*
 * Moves the orb by switching physics on and off rather than by steering it. A live player's touch
 * turns on the upward gravity and the joint; WaitSecond later turns both off and sends the body
 * back to the position recorded on the first frame.
 */
#include "game/vitals/AddAlma.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerMotion.h"
#include "game/common/Shared.h"

namespace game {
namespace {
// Gravity pointing up: the orb falls upwards while its tether holds it.
constexpr float kRisingGravity = -1;
constexpr float kReturnDelay = 0.5f;
}  // namespace

void AddAlma::OnFirstFrame() {
  _posocionOriginal = Owner().Position().XY();
  _join = GetComponent<engine::DistanceJoint>();
  _rb = GetComponent<engine::PhysicsBody>();
  if (!Require(*this, static_cast<bool>(_rb), "the PhysicsBody on its object")) return;
  _rb->SetGravityScale(0);
  if (Require(*this, static_cast<bool>(_join), "the DistanceJoint on its object")) _join->SetEnabled(false);
}

void AddAlma::OnPhysicsStep() {
  // Compares squared lengths: 1e-10 is 0.00001 squared, so only an orb practically at its start is
  // stopped. This removes the speed left over from the flight, which would carry it away again.
  if (_rb && (_rb->Position() - _posocionOriginal).LengthSquared() < 1e-10f) _rb->SetVelocity({0, 0});
}

void AddAlma::OnTriggerEnter(engine::Collider& other) {
  if (!IsLivePlayer(other.Owner())) return;
  SetActive(_audio1, true);
  if (_rb) _rb->SetGravityScale(kRisingGravity);
  if (_join) _join->SetEnabled(true);
  StartSequence(WaitSecond());
}

engine::Sequence AddAlma::WaitSecond() {
  co_await engine::Wait(_tiempo);
  SetActive(_audio2, true);
  // With _tiempo at 3, _audio2 comes on 3 s after the touch and the orb returns at 3.5 s.
  co_await engine::Wait(kReturnDelay);
  if (_rb) _rb->SetGravityScale(0);
  if (_join) _join->SetEnabled(false);
  // Comes after gravity and joint are off, so neither pulls the orb from its resting place.
  if (_rb) _rb->MovePosition(_posocionOriginal);
  SetActive(_audio2, false);
  SetActive(_audio1, false);
}

void AddAlma::Describe(engine::ClassBuilder<AddAlma>& c) {
  c.Field("_join", &AddAlma::_join)
      .Field("_rb", &AddAlma::_rb)
      .State("_posocionOriginal", &AddAlma::_posocionOriginal)
      .Field("_tiempo", &AddAlma::_tiempo)
      .Field("_audio1", &AddAlma::_audio1)
      .Field("_audio2", &AddAlma::_audio2)
      .Sequence("WaitSecond", &AddAlma::WaitSecond);
}

}  // namespace game
