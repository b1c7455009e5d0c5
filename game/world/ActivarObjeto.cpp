/*
 * Swaps the active state of two objects on the player's entry and destroys its own object on the
 * player's exit.
 */
#include "game/world/ActivarObjeto.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void ActivarObjeto::Describe(engine::ClassBuilder<ActivarObjeto>& c) {
  c.Field("_activarObj", &ActivarObjeto::_activarObj).Field("_desactivarObj", &ActivarObjeto::_desactivarObj);
}

void ActivarObjeto::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(_activarObj, true);
  SetActive(_desactivarObj, false);
}

void ActivarObjeto::OnTriggerExit(engine::Collider& other) {
  // The whole owner goes, not just this component, so anything else on that object ends here too.
  if (IsPlayer(other.Owner())) GetScene().Destroy(&Owner());
}

}  // namespace game
