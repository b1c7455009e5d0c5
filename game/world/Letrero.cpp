/*
 * Keeps a text hidden until the player enters the trigger and hides it again on exit. The three
 * handlers share one reference, found on the first frame, and skip their work on the text when it
 * is null.
 */
#include "game/world/Letrero.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void Letrero::Describe(engine::ClassBuilder<Letrero>& c) {
  c.Field("_meshRenderer", &Letrero::_meshRenderer).Check(&Letrero::CheckData);
}

void Letrero::CheckData(engine::DataCheck& check) const { check.NeedsInChildren<engine::TextMesh>(); }

void Letrero::OnFirstFrame() {
  _meshRenderer = Owner().GetComponentInChildren<engine::TextMesh>();
  if (engine::TextMesh* text = _meshRenderer.Get()) text->Hide();
}

void Letrero::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::TextMesh* text = _meshRenderer.Get()) text->Show();
  engine::Log::Info("Letrero");
}

void Letrero::OnTriggerExit(engine::Collider& other) {
  // Without this test, an enemy leaving the trigger would hide the text while the player is still
  // reading it.
  if (!IsPlayer(other.Owner())) return;
  if (engine::TextMesh* text = _meshRenderer.Get()) text->Hide();
}

}  // namespace game
