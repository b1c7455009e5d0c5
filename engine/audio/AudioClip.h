#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/scene/Assets.h"

namespace engine {

// A sound in the mixer's format: 32-bit float samples at AudioClip::kSampleRate, one or two
// channels. Loaded from
//   *.wav       PCM (8, 16, 24, 32-bit) or float WAV files, any rate (resampled once at load);
//   *.sfx.json  a synthesized effect: waveform, envelope, pitch slide, noise;
//   *.song.json a note pattern: tracks of notes on a step grid, for music loops.
// (docs/audio-format.md describes the two synthesized formats.)
class AudioClip : public AssetBase {
 public:
  static constexpr int kSampleRate = 48000;
  // What designer data may ask for; past these a sound is an error line, not gigabytes.
  static constexpr int kMinWavRate = 8000, kMaxWavRate = 192000;
  static constexpr float kMaxSeconds = 600;       // any clip: ten minutes
  static constexpr float kMaxEffectSeconds = 30;  // a synthesized effect
  static constexpr float kMinTempo = 10, kMaxTempo = 1000;
  static constexpr int kMaxStepsPerBeat = 64;

  static std::unique_ptr<AudioClip> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                              LoadContext& ctx);
  // Interleaved samples at kSampleRate.
  static std::unique_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels);

  int Channels() const { return channels_; }
  // Length in sample frames (one sample per channel each).
  int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
  float Seconds() const { return static_cast<float>(Frames()) / kSampleRate; }
  const float* Samples() const { return samples_.data(); }

  // Decoders, public for tools and tests; `source` names the data in error lines.
  static std::unique_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, LoadContext& ctx);
  static std::unique_ptr<AudioClip> SynthesizeEffect(const nlohmann::json& params, LoadContext& ctx);
  static std::unique_ptr<AudioClip> SynthesizeSong(const nlohmann::json& song, LoadContext& ctx);

 private:
  std::vector<float> samples_;
  int channels_ = 1;
};

}  // namespace engine
