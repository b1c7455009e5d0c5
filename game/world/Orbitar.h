#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Joints.h"
#include "game/player/BotonPress.h"

namespace game {

// A crane on a motorised wheel joint. While the player stands at it the interact button
// replaces the attack button, and holding it drives the motor at `_speed`; letting go brakes
// at once. Five seconds after the player leaves, a crane turned the negative way swings back
// and stops once it has come past its resting angle.
class Orbitar : public engine::Component {
  ENGINE_CLASS(Orbitar, engine::Component)

 public:
  float _speed = 10;
  engine::Ref<engine::WheelJoint> _wheelJoint2D;  // its own, found before the first frame
  engine::JointMotor _jointMotor2D;               // the settings last applied
  engine::Ref<BotonPress> _scriptBotonPress;      // the interact button
  engine::Ref<engine::GameObject> _botonInteract;
  engine::Ref<engine::GameObject> _botonAttack;
  engine::Ref<engine::GameObject> _interrogacion;  // optional hint, removed after the first visit
  engine::Ref<engine::GameObject> _posicion;       // its own object
  bool _VolverAposicion = false;
  engine::Ref<engine::GameObject> _sonido;  // active while the crane is driven

  engine::Sequence PosicionOriginal();

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void ApplyMotor();
  // The z component of the crane's rotation as a quaternion: the sine of half its turn.
  float RotationZ() const;

  bool hintGoing_ = false;
  bool resting_ = false;  // back in place and stopped since the player left
};

}  // namespace game
