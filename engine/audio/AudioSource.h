#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip through a mixer group. Switching the component (or its object) on plays it when
// playOnEnable is set; switching it off stops everything it plays.
class AudioSource : public Component {
 public:
  ENGINE_CLASS(AudioSource, Component)

  const AudioClip* clip = nullptr;
  bool loop = false;
  bool playOnEnable = true;
  MixerGroupRef output;

  // Starts the clip from the beginning (again, if it was playing).
  void Play();
  // Plays the clip once more, overlapping whatever this source plays; volumeScale scales
  // `volume` for this one sound.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
  void PlayOnce() { PlayOneShot(clip); }
  void Stop();
  bool IsPlaying() const;

  void SetClip(const AudioClip* c) { clip = c; }
  const AudioClip* Clip() const { return clip; }
  void SetVolume(float v);
  // Kept within 0..1; a change reaches the sound that is playing at once.
  float Volume() const { return volume_; }
  void SetLoop(bool l);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static constexpr int kMaxOneShots = 8;
  float volume_ = 1;
  VoiceHandle main_;
  std::array<VoiceHandle, kMaxOneShots> oneShots_{};
  int nextOneShot_ = 0;
};

}  // namespace engine
