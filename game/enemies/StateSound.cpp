/*
 * Plays a clip on state entry by one of two routes, chosen by whether output has a mixer. The
 * source route needs OnStateCreated to have found the AudioSource first; the mixer route skips
 * that search.
 */
#include "game/enemies/StateSound.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void StateSound::Describe(engine::ClassBuilder<StateSound>& c) {
  c.Field("clip", &StateSound::clip).Field("volume", &StateSound::volume).Field("output", &StateSound::output);
}

void StateSound::OnStateCreated(engine::Animator& animator) {
  if (output.mixer) return;
  source_ = animator.Owner().GetComponent<engine::AudioSource>();
  // Logged at creation, because OnStateEnter stays silent when the source is missing.
  if (!source_) engine::Log::Error(animator.Owner().Path() + "#StateSound: no AudioSource on it to play through");
}

void StateSound::OnStateEnter(engine::Animator&) {
  if (output.mixer) {
    if (clip) engine::AudioEngine::Play(clip, volume, false, output.EngineGroup());
    return;
  }
  if (engine::AudioSource* source = source_.Get(); source && clip) source->PlayOneShot(clip, volume);
}

}  // namespace game
