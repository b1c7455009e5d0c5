/*
 * Answers a damage message with one sound, if a source is set. The amount is ignored, so a hit of
 * any size sounds the same.
 */
#include "game/bosses/SonidoDaño.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"

namespace game {

void SonidoDaño::AddDamage(int) {
  if (_audio) _audio->PlayOnce();
}

void SonidoDaño::Describe(engine::ClassBuilder<SonidoDaño>& c) {
  c.Field("_audio", &SonidoDaño::_audio).Method<&SonidoDaño::AddDamage>("AddDamage").Check(&SonidoDaño::CheckData);
}

void SonidoDaño::CheckData(engine::DataCheck& check) const { check.Required(_audio, "_audio"); }

}  // namespace game
