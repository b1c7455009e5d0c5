#include "game/player/PlayerSounds.h"

#include "engine/core/ClassBuilder.h"
#include "game/player/PlayerMotion.h"

namespace game {

void PlayerSounds::Describe(engine::ClassBuilder<PlayerSounds>& c) {
  c.Field("jump", &PlayerSounds::jump)
      .Field("doubleJump", &PlayerSounds::doubleJump)
      .Field("swimStroke", &PlayerSounds::swimStroke);
}
ENGINE_REGISTER(PlayerSounds);

void PlayerSounds::OnCreated() {
  source_ = GetComponent<engine::AudioSource>();
  Require(*this, static_cast<bool>(source_), "an AudioSource on its object");
}

void PlayerSounds::Play(const engine::AudioClip* clip) {
  if (engine::AudioSource* source = source_.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace game
