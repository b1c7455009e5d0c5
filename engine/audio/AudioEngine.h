#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A playing sound, as the main thread knows it: a voice slot and the serial of this use of it.
struct VoiceHandle {
  int index = -1;
  uint32_t serial = 0;
  bool Valid() const { return index >= 0; }
};

// Our mixer. The main thread starts, stops and changes voices through a lock-free queue; the
// audio device's callback (or, without a device, the frame's audio stage through Advance)
// calls Render, which allocates nothing and takes no lock. Every change of gain is ramped over a few milliseconds,
// so starting, stopping and volume changes never click.
class AudioEngine {
 public:
  static constexpr int kMaxVoices = 48;
  static constexpr int kMaxGroups = 32;
  static constexpr int kNoGroup = -1;

  // Main thread. A clip must outlive the sounds that play it (assets live for the whole run).
  static VoiceHandle Play(const AudioClip* clip, float volume, bool loop, int group);
  static void Stop(VoiceHandle voice);
  static void SetVolume(VoiceHandle voice, float volume);
  static void SetLoop(VoiceHandle voice, bool loop);
  static bool IsPlaying(VoiceHandle voice);
  static void StopAll();
  // Mixer group slots (kNoGroup when all are taken); group gains are linear.
  static int AddGroup();
  static void RemoveGroup(int group);
  static void SetGroupGain(int group, float gain);
  static float GroupGain(int group);

  // What is playing (the null backend's record for tests and tools).
  struct VoiceInfo {
    const AudioClip* clip;
    float volume;
    bool loop;
    int group;
  };
  static std::vector<VoiceInfo> PlayingVoices();

  // Without an audio device (headless runs, or a device that failed to open): mixes and
  // discards `seconds` of sound, so that sounds end when they would have on a device.
  static void Advance(float seconds);

  // Audio thread: mixes `frames` stereo frames into `out` (interleaved left, right).
  static void Render(float* out, int frames);
};

}  // namespace engine
