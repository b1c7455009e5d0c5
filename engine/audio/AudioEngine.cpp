/*
 * Mixes up to 48 voices into stereo blocks, with the main thread asking for sounds and the audio
 * thread making them. Play, Stop and the setters update a main-thread mirror of each voice and
 * push a command; Render drains the queue, then adds every active voice to the output. The way
 * back is one atomic per slot, the serial of the last use that ended, from which the main thread
 * knows which slots are free. Group gains bypass the queue as plain atomics. Advance runs Render
 * on the calling thread, so it must not run alongside a device callback.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A full-scale gain change takes 5 ms: short enough to feel instant, long enough not to click.
constexpr float kRampPerFrame = 1.0f / (0.005f * AudioClip::kSampleRate);

struct Command {
  enum class Type : uint8_t { Start, Stop, Volume, Loop, StopAll };
  Type type = Type::Stop;
  int index = 0;
  uint32_t serial = 0;
  const AudioClip* clip = nullptr;
  float volume = 0;
  bool loop = false;
  int group = AudioEngine::kNoGroup;
};

// Single producer (main thread), single consumer (audio thread).
class CommandQueue {
 public:
  // Head and tail count up without wrapping to kSize, so their unsigned difference is the fill
  // level even after the 32-bit counters overflow: head 1030 and tail 6 give 1024, which is full.
  // This needs kSize to stay a power of two.
  bool Push(const Command& c) {
    uint32_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == kSize) return false;
    items_[head % kSize] = c;
    // The release store comes after the item is written, so a consumer that sees the new head also
    // sees the whole command.
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  bool Pop(Command& c) {
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    c = items_[tail % kSize];
    // Moving the tail hands the slot back to the producer, so the copy has to be made first.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

 private:
  static constexpr uint32_t kSize = 1024;
  std::array<Command, kSize> items_{};
  std::atomic<uint32_t> head_{0}, tail_{0};
};

// Audio-thread state of one voice.
struct Voice {
  bool active = false;
  // Fading to silence; the slot is freed once gain reaches 0.
  bool stopping = false;
  bool loop = false;
  const AudioClip* clip = nullptr;
  uint32_t serial = 0;
  int position = 0;
  int group = AudioEngine::kNoGroup;
  // The volume asked for, whereas gain is the ramped factor the samples are really multiplied by.
  float volume = 0;
  float gain = 0;
};

// Main-thread record of one voice.
struct Mirror {
  uint32_t serial = 0;
  const AudioClip* clip = nullptr;
  float volume = 0;
  bool loop = false;
  int group = AudioEngine::kNoGroup;
};

// Voices belong to the audio thread; mirrors, groupUsed, nextSerial and overflowReported belong to
// the main thread. Only the queue, finished and groupGains may be touched by both.
struct Mixer {
  CommandQueue queue;
  std::array<Voice, AudioEngine::kMaxVoices> voices{};
  std::array<std::atomic<uint32_t>, AudioEngine::kMaxVoices> finished{};
  std::array<std::atomic<float>, AudioEngine::kMaxGroups> groupGains{};
  std::array<Mirror, AudioEngine::kMaxVoices> mirrors{};
  std::array<bool, AudioEngine::kMaxGroups> groupUsed{};
  // Starts at 1 because serial 0 in a mirror marks a slot that was never used.
  uint32_t nextSerial = 1;
  bool overflowReported = false;

  Mixer() {
    for (auto& g : groupGains) g.store(1.0f);
  }
  // A slot is busy from Play until the audio thread reports the same serial: mirror 7 with
  // finished 5 is busy, and storing 7 frees it.
  bool Busy(int i) const {
    return mirrors[i].serial != 0 && finished[i].load(std::memory_order_acquire) != mirrors[i].serial;
  }
  // The serial check rejects handles whose slot has since gone to another sound; the range check
  // must come first, as an empty handle has index -1.
  bool Owns(VoiceHandle v) const {
    return v.index >= 0 && v.index < AudioEngine::kMaxVoices && mirrors[v.index].serial == v.serial && Busy(v.index);
  }
  void Send(const Command& c) {
    if (queue.Push(c) || overflowReported) return;
    overflowReported = true;
    Log::Error("audio: the mixer's command queue is full (is the audio device running?); sounds are dropped");
  }
};

// Mixers (assets) hand back their groups when they are destroyed, which may be after this
// function's static at exit: it must stay usable, so it has nothing to destroy.
static_assert(std::is_trivially_destructible_v<Mixer>);

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

// The release store pairs with the acquire load in Busy; after it the main thread may give the
// slot away.
void Finish(Mixer& m, int index) {
  Voice& v = m.voices[index];
  v.active = false;
  m.finished[index].store(v.serial, std::memory_order_release);
}

void Apply(Mixer& m, const Command& c) {
  // Commands apply in order, so a sound started after StopAll is not caught by it.
  if (c.type == Command::Type::StopAll) {
    for (Voice& v : m.voices) v.stopping = true;
    return;
  }
  Voice& v = m.voices[c.index];
  if (c.type == Command::Type::Start) {
    // A stolen voice's last use ends here.
    if (v.active) m.finished[c.index].store(v.serial, std::memory_order_release);
    // Gain starts at 0 and ramps up, and the stopping flag that StopAll also sets on idle slots is
    // cleared.
    v = Voice{true, false, c.loop, c.clip, c.serial, 0, c.group, c.volume, 0};
    return;
  }
  // The voice may have ended by itself while the command was waiting.
  if (!v.active || v.serial != c.serial) return;
  if (c.type == Command::Type::Stop) v.stopping = true;
  else if (c.type == Command::Type::Volume) v.volume = c.volume;
  else if (c.type == Command::Type::Loop) v.loop = c.loop;
}

}  // namespace

VoiceHandle AudioEngine::Play(const AudioClip* clip, float volume, bool loop, int group) {
  Mixer& m = M();
  // Render reads a frame before it tests for the end, so an empty clip must never reach it.
  if (!clip || clip->Frames() == 0) return {};
  int index = -1;
  for (int i = 0; i < kMaxVoices && index < 0; ++i)
    if (!m.Busy(i)) index = i;
  if (index < 0) {
    // Every voice is busy: the oldest sound that does not loop makes room.
    uint32_t oldest = UINT32_MAX;
    for (int i = 0; i < kMaxVoices; ++i)
      if (!m.mirrors[i].loop && m.mirrors[i].serial < oldest) oldest = m.mirrors[i].serial, index = i;
    // Only looping sounds are playing; none is cut off and the caller gets an empty handle.
    if (index < 0) return {};
  }
  uint32_t serial = m.nextSerial++;
  // From here on, handles to the slot's earlier use fail Owns.
  m.mirrors[index] = {serial, clip, volume, loop, group};
  m.Send({Command::Type::Start, index, serial, clip, volume, loop, group});
  return {index, serial};
}

void AudioEngine::Stop(VoiceHandle voice) {
  Mixer& m = M();
  if (!m.Owns(voice)) return;
  m.Send({Command::Type::Stop, voice.index, voice.serial});
}

void AudioEngine::SetVolume(VoiceHandle voice, float volume) {
  Mixer& m = M();
  if (!m.Owns(voice) || m.mirrors[voice.index].volume == volume) return;
  m.mirrors[voice.index].volume = volume;
  Command c{Command::Type::Volume, voice.index, voice.serial};
  c.volume = volume;
  m.Send(c);
}

// Clearing the flag lets the current pass play to its end, after which the voice finishes.
void AudioEngine::SetLoop(VoiceHandle voice, bool loop) {
  Mixer& m = M();
  if (!m.Owns(voice) || m.mirrors[voice.index].loop == loop) return;
  m.mirrors[voice.index].loop = loop;
  Command c{Command::Type::Loop, voice.index, voice.serial};
  c.loop = loop;
  m.Send(c);
}

// Stays true through the fade-out, until Render has finished the voice.
bool AudioEngine::IsPlaying(VoiceHandle voice) { return M().Owns(voice); }

void AudioEngine::StopAll() { M().Send({Command::Type::StopAll}); }

int AudioEngine::AddGroup() {
  Mixer& m = M();
  for (int g = 0; g < kMaxGroups; ++g)
    if (!m.groupUsed[g]) {
      m.groupUsed[g] = true;
      m.groupGains[g].store(1.0f, std::memory_order_relaxed);
      return g;
    }
  return kNoGroup;
}

void AudioEngine::RemoveGroup(int group) {
  if (group < 0 || group >= kMaxGroups) return;
  M().groupUsed[group] = false;
  M().groupGains[group].store(1.0f, std::memory_order_relaxed);
}

void AudioEngine::SetGroupGain(int group, float gain) {
  if (group < 0 || group >= kMaxGroups) return;
  M().groupGains[group].store(std::max(gain, 0.0f), std::memory_order_relaxed);
}

float AudioEngine::GroupGain(int group) {
  if (group < 0 || group >= kMaxGroups) return 1.0f;
  return M().groupGains[group].load(std::memory_order_relaxed);
}

std::vector<AudioEngine::VoiceInfo> AudioEngine::PlayingVoices() {
  Mixer& m = M();
  std::vector<VoiceInfo> out;
  for (int i = 0; i < kMaxVoices; ++i)
    if (m.Busy(i)) out.push_back({m.mirrors[i].clip, m.mirrors[i].volume, m.mirrors[i].loop, m.mirrors[i].group});
  return out;
}

void AudioEngine::Advance(float seconds) {
  // At 1/144 s a call is owed 333.33 frames: 333 are rendered and the third is carried, so timing
  // does not drift.
  static double owed = 0;                  // fractions of a sample frame carried to the next call
  static std::array<float, 2048> scratch;  // 1024 stereo frames
  owed += std::max(0.0, static_cast<double>(seconds)) * AudioClip::kSampleRate;
  int frames = static_cast<int>(owed);
  owed -= frames;
  while (frames > 0) {
    int block = std::min(frames, static_cast<int>(scratch.size() / 2));
    Render(scratch.data(), block);
    frames -= block;
  }
}

void AudioEngine::Render(float* out, int frames) {
  Mixer& m = M();
  Command c;
  while (m.queue.Pop(c)) Apply(m, c);
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = m.voices[i];
    if (!v.active) continue;
    // Read once per block; the ramp below smooths the step between blocks.
    const float target = v.stopping ? 0.0f : v.volume * GroupGain(v.group);
    const float* samples = v.clip->Samples();
    const int channels = v.clip->Channels(), length = v.clip->Frames();
    for (int f = 0; f < frames; ++f) {
      // At most 1/240 per frame. The last step is the exact remainder, so a fade lands on exactly
      // 0 and the comparisons with 0.0f below hold.
      v.gain += std::clamp(target - v.gain, -kRampPerFrame, kRampPerFrame);
      const float* s = samples + static_cast<size_t>(v.position) * channels;
      float* frame = out + static_cast<size_t>(f) * 2;
      frame[0] += s[0] * v.gain;
      // For a mono clip this is sample 0 again, so both sides get the same signal.
      frame[1] += s[channels - 1] * v.gain;
      if (++v.position == length) {
        if (!v.loop) break;
        v.position = 0;
      }
      if (v.stopping && v.gain == 0.0f) break;
    }
    // A looping voice has already gone back to position 0, so only a clip that ran out or a
    // completed fade ends here.
    if (v.position == length || (v.stopping && v.gain == 0.0f)) Finish(m, i);
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
