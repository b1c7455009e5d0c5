#pragma once

#include "engine/anim/StateHook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

// On an animation state: plays a sound each time the state is entered (an enemy's swing, throw
// or death cry, the player's swings and landing): through the animated object's sound source,
// or, when `output` names a mixer group, straight into that group with no source needed.
class StateSound : public engine::StateHook {
  ENGINE_CLASS(StateSound, engine::StateHook)

 public:
  const engine::AudioClip* clip = nullptr;
  float volume = 1;
  engine::MixerGroupRef output;

  void OnStateCreated(engine::Animator& animator) override;
  void OnStateEnter(engine::Animator& animator) override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
