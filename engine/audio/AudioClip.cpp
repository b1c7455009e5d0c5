/*
 * Loads sounds into float samples at the mixer's rate, interleaved by channel. LoadAsset chooses
 * by file ending: effect and song descriptions go to the synthesizers, WAV files to DecodeWav.
 * That one collects the format and data chunks, checks them, converts the samples to floats and
 * passes them through Resample to FromSamples. Failures leave an error in the LoadContext and
 * return null.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/scene/ContentCheck.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The length test comes first, as the subtraction would wrap around for a text shorter than the
  // suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads a little-endian number, last byte first: the bytes 34 12 (hex) give 0x1234. At most 4
// bytes fit.
uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Linear resampling to the mixer's rate, done once at load.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate) {
  // The empty case must leave here, since inFrames - 1 below would wrap around.
  if (fromRate == AudioClip::kSampleRate || in.empty()) return in;
  size_t inFrames = in.size() / channels;
  // A source at half the mixer's rate doubles: 100 frames become 200 with a step of 0.5, and
  // output frame 3 reads at 1.5, halfway between input frames 1 and 2.
  size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) * AudioClip::kSampleRate / fromRate);
  std::vector<float> out(outFrames * channels);
  double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
  for (size_t f = 0; f < outFrames; ++f) {
    double at = f * step;
    size_t i0 = static_cast<size_t>(at);
    // The last input frame has no successor, so it is blended with itself.
    size_t i1 = std::min(i0 + 1, inFrames - 1);
    float t = static_cast<float>(at - i0);
    for (int c = 0; c < channels; ++c)
      out[f * channels + c] = in[i0 * channels + c] * (1 - t) + in[i1 * channels + c] * t;
  }
  return out;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int channels) {
  auto clip = std::make_unique<AudioClip>();
  clip->channels_ = channels == 2 ? 2 : 1;
  // Drops an incomplete last frame: 5 stereo samples become 4.
  samples.resize(samples.size() / clip->channels_ * clip->channels_);
  clip->samples_ = std::move(samples);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::DecodeWav(const std::vector<uint8_t>& bytes, LoadContext& ctx) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    ctx.Error("not a WAV file (no RIFF/WAVE header)");
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    size_t size = Le(chunk + 4, 4);
    // A chunk may claim more bytes than the file holds; reading stops at the end of the file.
    size_t available = std::min(size, bytes.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
      format = static_cast<int>(Le(chunk + 8, 2));
      channels = static_cast<int>(Le(chunk + 10, 2));
      rate = static_cast<int>(Le(chunk + 12, 4));
      bits = static_cast<int>(Le(chunk + 22, 2));
      // The extensible format keeps its real code at the start of the subformat field, 24 bytes
      // into the chunk's content.
      if (format == 0xFFFE && available >= 26) format = static_cast<int>(Le(chunk + 32, 2));  // extensible
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = available;
    }
    // Chunks are padded to an even size: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool floats = format == 3 && bits == 32;
  if (!data || (!pcm && !floats) || (channels != 1 && channels != 2) || rate <= 0) {
    ctx.Error("unsupported WAV: expected mono or stereo PCM (8/16/24/32-bit) or 32-bit float with a data chunk");
    return nullptr;
  }
  if (rate < kMinWavRate || rate > kMaxWavRate) {
    ctx.Error("the sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(kMinWavRate) + " to " +
              std::to_string(kMaxWavRate) + " Hz");
    return nullptr;
  }
  const int bytesPer = bits / 8;
  // Rounds down to whole frames: 1003 bytes of 16-bit stereo hold 501 samples, of which 500 are
  // kept.
  size_t count = dataSize / bytesPer / channels * channels;
  const size_t sampleFrames = count / channels;
  // Checked before the sample buffers are allocated, so an overlong file costs no further memory.
  if (const double seconds = static_cast<double>(sampleFrames) / rate; seconds > kMaxSeconds) {
    ctx.Error("the sound lasts " + std::to_string(static_cast<long long>(seconds)) + " s; a clip may last at most " +
              std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    return nullptr;
  }
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + i * bytesPer;
    uint32_t raw = Le(p, bytesPer);
    float v;
    if (floats) std::memcpy(&v, &raw, 4);
    else if (bits == 8) v = (static_cast<int>(raw) - 128) / 128.0f;
    else {
      // Moves the sign bit to the top and back down to extend it: 24-bit FFFFFF becomes -1.
      // Dividing by half the range then gives -1 up to just below 1.
      int shift = 32 - bits;
      int32_t s = static_cast<int32_t>(raw << shift) >> shift;
      v = static_cast<float>(s) / static_cast<float>(1u << (bits - 1));
    }
    samples[i] = v;
  }
  return FromSamples(Resample(samples, channels, rate), channels);
}

std::unique_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                LoadContext& ctx) {
  if (EndsWith(path, ".sfx.json") || EndsWith(path, ".song.json")) {
    auto json = ReadJsonFile(file, ctx);
    if (!json) return nullptr;
    return EndsWith(path, ".sfx.json") ? SynthesizeEffect(*json, ctx) : SynthesizeSong(*json, ctx);
  }
  if (!EndsWith(path, ".wav")) {
    ctx.Error("an audio clip is a .wav, .sfx.json or .song.json file");
    return nullptr;
  }
  // A file that cannot be opened yields no bytes, which DecodeWav reports as a missing header.
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, ctx);
}

namespace {
const bool kAudioContent [[maybe_unused]] = RegisterContentKind(
    "audio", {".wav", ".json"}, [](const std::string& path, LoadContext& ctx) { Assets::Get<AudioClip>(path, &ctx); });
}  // namespace

}  // namespace engine
