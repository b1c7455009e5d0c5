#pragma once

#include "engine/anim/StateHook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

// On an animation state: plays a sound through the animated object's sound source each time
// the state is entered (an enemy's swing, throw or death cry).
class StateSound : public engine::StateHook {
  ENGINE_CLASS(StateSound, engine::StateHook)

 public:
  const engine::AudioClip* clip = nullptr;
  float volume = 1;

  void OnStateCreated(engine::Animator& animator) override;
  void OnStateEnter(engine::Animator& animator) override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
