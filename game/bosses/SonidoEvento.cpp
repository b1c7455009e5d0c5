#include "game/bosses/SonidoEvento.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void SonidoEvento::Sonar(int index) {
  if (index < 0 || index >= static_cast<int>(sonidos.size())) return;
  if (engine::AudioSource* sound = sonidos[static_cast<size_t>(index)].Get()) sound->PlayOnce();
}

void SonidoEvento::Describe(engine::ClassBuilder<SonidoEvento>& c) {
  c.Field("sonidos", &SonidoEvento::sonidos).Method("Sonar", &SonidoEvento::Sonar);
}
ENGINE_REGISTER(SonidoEvento);

}  // namespace game
