/*
 * Turns an index from an animation event into a sound from `sonidos`, skipping indexes out of
 * range and empty slots.
 */
#include "game/bosses/SonidoEvento.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"

namespace game {

void SonidoEvento::Sonar(int index) {
  // Negative values are rejected first, since the later cast to `size_t` would make them huge.
  if (index < 0 || index >= static_cast<int>(sonidos.size())) return;
  if (engine::AudioSource* sound = sonidos[static_cast<size_t>(index)].Get()) sound->PlayOnce();
}

void SonidoEvento::Describe(engine::ClassBuilder<SonidoEvento>& c) {
  c.Field("sonidos", &SonidoEvento::sonidos).Method<&SonidoEvento::Sonar>("Sonar").Check(&SonidoEvento::CheckData);
}

void SonidoEvento::CheckData(engine::DataCheck& check) const {
  for (size_t i = 0; i < sonidos.size(); ++i) check.Required(sonidos[i], "sonidos[" + std::to_string(i) + "]");
}

}  // namespace game
