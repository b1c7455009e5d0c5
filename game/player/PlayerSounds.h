#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// The player's own sounds that no animation state marks: a jump, the double jump and each swim
// stroke, told by the controllers when they happen. They play through the AudioSource on the
// player's object (the one that also voices the state sounds of its animator).
class PlayerSounds : public engine::Component {
  ENGINE_CLASS(PlayerSounds, engine::Component)

 public:
  const engine::AudioClip* jump = nullptr;
  const engine::AudioClip* doubleJump = nullptr;
  const engine::AudioClip* swimStroke = nullptr;

  void Jumped() { Play(jump); }
  void DoubleJumped() { Play(doubleJump); }
  void Stroked() { Play(swimStroke); }

  void OnCreated() override;

 private:
  void Play(const engine::AudioClip* clip);

  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
