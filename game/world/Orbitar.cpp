/*
 * Drives a wheel joint's motor from trigger events, a timed sequence and the physics step. They
 * all edit `_jointMotor2D` and hand it over through ApplyMotor, so the field carries the last
 * settings from one call to the next. The player's exit starts PosicionOriginal, which may raise
 * `_VolverAposicion`; OnPhysicsStep acts only while that flag is up, and OnTriggerStay lowers it
 * so that the button alone decides the motor.
 */
#include "game/world/Orbitar.h"

#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {
namespace {

constexpr float kTorque = 10000;
constexpr float kReturnSpeed = -10;

}  // namespace

void Orbitar::Describe(engine::ClassBuilder<Orbitar>& c) {
  c.Field("_speed", &Orbitar::_speed)
      .Field("_wheelJoint2D", &Orbitar::_wheelJoint2D)
      .Field("_jointMotor2D", &Orbitar::_jointMotor2D)
      .Field("_scriptBotonPress", &Orbitar::_scriptBotonPress)
      .Field("_botonInteract", &Orbitar::_botonInteract)
      .Field("_botonAttack", &Orbitar::_botonAttack)
      .Field("_interrogacion", &Orbitar::_interrogacion)
      .Field("_posicion", &Orbitar::_posicion)
      .Field("_VolverAposicion", &Orbitar::_VolverAposicion)
      .Field("_sonido", &Orbitar::_sonido)
      .Sequence("PosicionOriginal", &Orbitar::PosicionOriginal)
      .Check(&Orbitar::CheckData);
}

void Orbitar::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::WheelJoint>();
  check.Required(_scriptBotonPress, "_scriptBotonPress");
  check.Required(_botonInteract, "_botonInteract");
  check.Required(_botonAttack, "_botonAttack");
  check.Required(_sonido, "_sonido");
}

void Orbitar::OnFirstFrame() {
  _wheelJoint2D = GetComponent<engine::WheelJoint>();
  // Starts braked: the motor is on, holding with its full torque at speed 0.
  _jointMotor2D = {_speed, kTorque};
  ApplyMotor();
  _jointMotor2D.motorSpeed = 0;
  ApplyMotor();
  SetActive(_botonInteract, false);
  _posicion = &Owner();
}

void Orbitar::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  // The stay event repeats while the player is here, so the flag makes sure the hint's removal, 2
  // s later, is requested once.
  if (!hintGoing_) {
    hintGoing_ = true;
    GetScene().Destroy(_interrogacion.Get(), 2);
  }
  SetActive(_botonAttack, false);
  SetActive(_botonInteract, true);
  _VolverAposicion = false;
  resting_ = false;
  const BotonPress* button = _scriptBotonPress.Get();
  if (button && button->_bottonPressed) {
    _jointMotor2D = {_speed, kTorque};
    ApplyMotor();
    SetActive(_sonido, true);
  } else {
    // Only the speed changes: the torque keeps its earlier value, so the motor holds the crane
    // instead of letting it swing free.
    _jointMotor2D.motorSpeed = 0;
    ApplyMotor();
    SetActive(_sonido, false);
  }
}

void Orbitar::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(_botonInteract, false);
  SetActive(_botonAttack, true);
  StartSequence(PosicionOriginal());
}

engine::Sequence Orbitar::PosicionOriginal() {
  co_await engine::Wait(5);
  // Only a negative turn needs the return: at -60 degrees RotationZ gives sin(-30 degrees) = -0.5
  // and the motor starts, while at 20 degrees nothing happens.
  if (RotationZ() < 0) {
    _VolverAposicion = true;
    _jointMotor2D = {kReturnSpeed, kTorque};
    ApplyMotor();
  }
}

void Orbitar::OnPhysicsStep() {
  if (!_VolverAposicion) return;
  const float z = RotationZ();
  // Above 0 the crane has passed its resting angle; 0.9 corresponds to a turn of about 128
  // degrees. `_VolverAposicion` stays up, so the brake is applied again on each step within this
  // range.
  if (z > 0 && z < 0.9f) {
    _jointMotor2D.motorSpeed = 0;
    ApplyMotor();
    // Said once per return, not on every step the crane rests.
    if (!resting_) engine::Log::Info("Grua en su sitio");
    resting_ = true;
  }
}

void Orbitar::ApplyMotor() {
  engine::WheelJoint* joint = _wheelJoint2D.Get();
  if (!joint) return;
  if (!joint->UseMotor()) joint->SetUseMotor(true);
  joint->SetMotor(_jointMotor2D);
}

float Orbitar::RotationZ() const {
  const engine::GameObject* crane = _posicion ? _posicion.Get() : &Owner();
  return std::sin(crane->Rotation() * engine::kDegToRad * 0.5f);
}

}  // namespace game
