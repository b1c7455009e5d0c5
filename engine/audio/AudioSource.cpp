/*
 * A component that plays its clip on one main voice and overlapping one-shots on up to eight
 * remembered voices. It holds only handles; the engine ignores those whose sound has ended, so
 * they need no cleanup.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"

namespace engine {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("output", &AudioSource::output)
      .Method<&AudioSource::Play>("Play")
      .Method<&AudioSource::PlayOnce>("PlayOnce")
      .Method<&AudioSource::Stop>("Stop")
      .Method<&AudioSource::SetVolume>("SetVolume");
}

// Describe binds the data to volume_ itself, past the clamp in SetVolume.
void AudioSource::OnCreated() { volume_ = std::clamp(volume_, 0.0f, 1.0f); }

void AudioSource::OnEnabled() {
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::Play() {
  // The old voice fades out in its own slot while the new one starts.
  AudioEngine::Stop(main_);
  main_ = AudioEngine::Play(clip, volume_, loop, output.EngineGroup());
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  // The oldest one-shot of this source is forgotten (it plays on) when all slots are in use.
  oneShots_[nextOneShot_] =
      AudioEngine::Play(oneShot, volume_ * std::max(volumeScale, 0.0f), false, output.EngineGroup());
  // The slots are reused in a ring, ended or not.
  nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
}

void AudioSource::Stop() {
  AudioEngine::Stop(main_);
  main_ = {};
  for (VoiceHandle& v : oneShots_) {
    AudioEngine::Stop(v);
    v = {};
  }
}

bool AudioSource::IsPlaying() const {
  if (AudioEngine::IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](VoiceHandle v) { return AudioEngine::IsPlaying(v); });
}

// Reaches the main voice only; one-shots keep the volume they started with.
void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioEngine::SetVolume(main_, volume_);
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  AudioEngine::SetLoop(main_, loop);
}

}  // namespace engine
