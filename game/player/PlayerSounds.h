#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace game {

// The player's own sounds that no animation state marks: a jump, the double jump and each swim
// stroke, told by the controllers when they happen. They play in the mixer group `output`.
class PlayerSounds : public engine::Component {
  ENGINE_CLASS(PlayerSounds, engine::Component)

 public:
  const engine::AudioClip* jump = nullptr;
  const engine::AudioClip* doubleJump = nullptr;
  const engine::AudioClip* swimStroke = nullptr;
  engine::MixerGroupRef output;

  void Jumped() { Play(jump); }
  void DoubleJumped() { Play(doubleJump); }
  void Stroked() { Play(swimStroke); }

 private:
  void Play(const engine::AudioClip* clip);
};

}  // namespace game
