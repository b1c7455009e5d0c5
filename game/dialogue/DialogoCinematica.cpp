/*
 * Opens the inherited typewriter box for a tagged actor and exposes its button handler by name.
 */
#include "game/dialogue/DialogoCinematica.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void DialogoCinematica::Describe(engine::ClassBuilder<DialogoCinematica>& c) {
  c.Method<&DialogoCinematica::BotonPasarDialogo>("BotonPasarDialogo");
}

void DialogoCinematica::OnTriggerEnter(engine::Collider& other) {
  // Interned on the first call only; later entries reuse the id.
  static const engine::NameId kActor = engine::Intern("Dialogo");
  if (!other.Owner().CompareTag(kActor)) return;
  SetActive(dialogoPanel, true);
  StartDialogo();
}

}  // namespace game
