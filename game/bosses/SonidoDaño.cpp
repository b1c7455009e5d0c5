#include "game/bosses/SonidoDaño.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void SonidoDaño::AddDamage(int) {
  if (_audio) _audio->PlayOnce();
}

void SonidoDaño::Describe(engine::ClassBuilder<SonidoDaño>& c) {
  c.Field("_audio", &SonidoDaño::_audio).Method("AddDamage", &SonidoDaño::AddDamage);
}
ENGINE_REGISTER(SonidoDaño);

}  // namespace game
