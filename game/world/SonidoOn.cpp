/*
 * Sorts trigger entries by the owner of the collider and plays the sound at each accepted one.
 */
#include "game/world/SonidoOn.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void SonidoOn::Describe(engine::ClassBuilder<SonidoOn>& c) {
  c.Field("_audio", &SonidoOn::_audio).Check(&SonidoOn::CheckData);
}

void SonidoOn::CheckData(engine::DataCheck& check) const { check.Required(_audio, "_audio"); }

void SonidoOn::OnTriggerEnter(engine::Collider& other) {
  // Interned once, at the first entry; later entries reuse the id.
  static const engine::NameId kHachas = engine::Intern("Hachas");
  if (!IsPlayer(other.Owner()) && !other.Owner().CompareTag(kHachas)) return;
  if (engine::AudioSource* audio = _audio.Get()) audio->Play();
}

}  // namespace game
