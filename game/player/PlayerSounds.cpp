/*
 * Exposes three clips and their mixer group to the class builder and hands a requested clip to the
 * audio engine.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/ClassBuilder.h"

namespace game {

void PlayerSounds::Describe(engine::ClassBuilder<PlayerSounds>& c) {
  c.Field("jump", &PlayerSounds::jump)
      .Field("doubleJump", &PlayerSounds::doubleJump)
      .Field("swimStroke", &PlayerSounds::swimStroke)
      .Field("output", &PlayerSounds::output);
}

// An unset clip simply stays silent.
void PlayerSounds::Play(const engine::AudioClip* clip) {
  if (clip) engine::AudioEngine::Play(clip, 1, false, output.EngineGroup());
}

}  // namespace game
