/*
 * Finds the joint on the first frame and, at the player's contact, sets its break torque to 0 so
 * that any torque breaks it, then schedules the removal of `romperPuente`.
 */
#include "game/world/Puente.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void Puente::Describe(engine::ClassBuilder<Puente>& c) {
  c.Field("romperPuente", &Puente::romperPuente).Field("fx2d", &Puente::fx2d).Check(&Puente::CheckData);
}

void Puente::CheckData(engine::DataCheck& check) const {
  check.Required(romperPuente, "romperPuente");
  check.NeedsInChildren<engine::FixedJoint>();
}

void Puente::OnFirstFrame() { fx2d = Owner().GetComponentInChildren<engine::FixedJoint>(); }

void Puente::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::FixedJoint* joint = fx2d.Get()) joint->breakTorque = 0;
  GetScene().Destroy(romperPuente.Get(), 1);
}

}  // namespace game
