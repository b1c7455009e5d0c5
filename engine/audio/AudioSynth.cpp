// Synthesized clips: short effects from a handful of parameters and music loops from note
// patterns. Both are rendered once, at load, into ordinary clips.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

enum class Waveform { Square, Sine, Triangle, Saw, Noise };
ENGINE_ENUM(Waveform, "square", "sine", "triangle", "saw", "noise")

// One voice of a synthesized sound: waveform, envelope and the noise source.
struct Tone {
  Waveform waveform = Waveform::Square;
  // Share of each cycle a square wave spends high; the other waveforms ignore it.
  float duty = 0.5f;
  float noise = 0;  // 0..1 share of white noise mixed in
  // Both in seconds.
  float attack = 0.01f, release = 0.1f;
  float volume = 0.5f;
  uint32_t seed = 1;

  // Steps a linear congruential generator whose product wraps at 32 bits, so equal seeds give
  // equal noise. The top 24 bits are used, as the low bits of such a generator repeat quickly;
  // dividing by 2^23 and subtracting 1 maps them to -1 up to just below 1.
  float Noise() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // The waveform at phase 0..1.
  float Wave(float phase) {
    switch (waveform) {
      case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
      case Waveform::Sine: return std::sin(kTwoPi * phase);
      // Rises from -1 at phase 0 to 1 at 0.5 and falls back: phase 0.25 and 0.75 both give 0.
      case Waveform::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
      case Waveform::Saw: return 2 * phase - 1;
      case Waveform::Noise: return Noise();
    }
    return 0;
  }
  float Sample(float phase) {
    float w = Wave(phase);
    // A crossfade, so the sum stays within -1..1. Without a noise share the generator is not
    // advanced here.
    return noise > 0 ? w * (1 - noise) + Noise() * noise : w;
  }
};

constexpr float kMaxEffectSeconds = AudioClip::kMaxEffectSeconds;

// A number as designers write it: 0.001, 30, 1e+06.
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
std::string InSeconds(float value) { return Number(value) + " s"; }

template <class T>
void ReadKey(const Json& j, const char* key, T& out, LoadContext& ctx) {
  // A missing key leaves the caller's default in place.
  if (!j.contains(key)) return;
  LoadContext::Scope scope(ctx, key);
  FieldCodec<T>::Read(j[key], out, ctx);
}

// Out-of-range duty and noise are pulled into range silently, while a bad attack or release is an
// error, since those decide how long the sound gets.
void ReadTone(const Json& j, Tone& tone, LoadContext& ctx) {
  ReadKey(j, "waveform", tone.waveform, ctx);
  ReadKey(j, "duty", tone.duty, ctx);
  ReadKey(j, "noise", tone.noise, ctx);
  ReadKey(j, "attack", tone.attack, ctx);
  ReadKey(j, "release", tone.release, ctx);
  ReadKey(j, "volume", tone.volume, ctx);
  tone.duty = std::clamp(tone.duty, 0.01f, 0.99f);
  tone.noise = std::clamp(tone.noise, 0.0f, 1.0f);
  if (tone.attack < 0 || tone.attack > kMaxEffectSeconds)
    ctx.ErrorAt("attack", "expected seconds from 0 to " + Number(kMaxEffectSeconds));
  if (tone.release < 0 || tone.release > kMaxEffectSeconds)
    ctx.ErrorAt("release", "expected seconds from 0 to " + Number(kMaxEffectSeconds));
}

// 0 below C-1; "C4", "F#3", "Bb2", "A4" = 440 Hz.
float NoteFrequency(std::string_view token, bool& ok) {
  // Indexed by letter from A, but counted from C, where the octave number changes.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  ok = false;
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return 0;
  int semitone = kSemitone[token[0] - 'A'];
  size_t at = 1;
  // The result may leave 0..11, which is fine: Cb4 becomes semitone -1 and so the same pitch as
  // B3.
  if (token[at] == '#') ++semitone, ++at;
  else if (token[at] == 'b') --semitone, ++at;
  if (at >= token.size()) return 0;
  int octave = 0;
  bool negative = token[at] == '-';
  if (negative) ++at;
  // Exactly one digit must be left, so octaves run from -9 to 9 and "C10" is refused.
  if (at + 1 != token.size() || token[at] < '0' || token[at] > '9') return 0;
  octave = (token[at] - '0') * (negative ? -1 : 1);
  ok = true;
  // C-1 is note 0, which puts A4 at 5 * 12 + 9 = 69, the 440 Hz reference; C4 is 60, about 261.6
  // Hz.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::exp2((midi - 69) / 12.0f);
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::SynthesizeEffect(const Json& p, LoadContext& ctx) {
  if (!p.is_object()) {
    ctx.Error(Expected("an object of sound parameters", p));
    return nullptr;
  }
  CheckKeys(p,
            {"waveform", "frequency", "frequencyEnd", "duty", "noise", "attack", "sustain", "release", "volume",
             "vibratoDepth", "vibratoRate", "seed"},
            ctx, "sound effect");
  Tone tone;
  float frequency = 440, frequencyEnd = -1, sustain = 0.1f, vibratoDepth = 0, vibratoRate = 6;
  int seed = 1;
  ReadTone(p, tone, ctx);
  ReadKey(p, "frequency", frequency, ctx);
  ReadKey(p, "frequencyEnd", frequencyEnd, ctx);
  ReadKey(p, "sustain", sustain, ctx);
  ReadKey(p, "vibratoDepth", vibratoDepth, ctx);
  ReadKey(p, "vibratoRate", vibratoRate, ctx);
  ReadKey(p, "seed", seed, ctx);
  if (frequency <= 0) ctx.ErrorAt("frequency", "expected a frequency in Hz above 0");
  // -1 means no slide was asked for. This has to precede the range check, which would reject it.
  if (frequencyEnd == -1) frequencyEnd = frequency;
  if (frequencyEnd <= 0) ctx.ErrorAt("frequencyEnd", "expected a frequency in Hz above 0");
  if (sustain < 0) ctx.ErrorAt("sustain", "expected seconds, 0 or more");
  if (ctx.HasErrors()) return nullptr;
  tone.seed = static_cast<uint32_t>(seed);

  const float seconds = tone.attack + sustain + tone.release;
  // Attack and release may each reach the limit alone, so the sum needs its own check, made before
  // any memory is allocated.
  if (seconds > kMaxEffectSeconds) {
    ctx.Error("the effect lasts " + InSeconds(seconds) + " (attack + sustain + release); an effect may last at most " +
              InSeconds(kMaxEffectSeconds));
    return nullptr;
  }
  // With all three times at 0 the clip still gets one frame, as the engine does not play empty
  // clips.
  int frames = std::max(1, static_cast<int>(seconds * kRate));
  std::vector<float> samples(frames);
  float phase = 0;
  for (int i = 0; i < frames; ++i) {
    float t = i / kRate;
    float progress = static_cast<float>(i) / frames;
    // The pitch slides exponentially, so a slide sounds even across octaves.
    float f = frequency * std::pow(frequencyEnd / frequency, progress);
    // The depth is in semitones: 1 swings the pitch by a factor of 2^(1/12) either way,
    // vibratoRate times a second.
    if (vibratoDepth != 0) f *= std::exp2(vibratoDepth / 12.0f * std::sin(kTwoPi * vibratoRate * t));
    // Linear rise, full level, linear fall. An attack of 0 never enters the first case, so nothing
    // is divided by it.
    float envelope = t < tone.attack             ? t / tone.attack
                     : t < tone.attack + sustain ? 1.0f
                                                 : std::max(0.0f, 1 - (t - tone.attack - sustain) / tone.release);
    samples[i] = tone.Sample(phase) * envelope * tone.volume;
    // The phase is accumulated rather than computed from t, so the wave stays continuous while the
    // pitch changes.
    phase += f / kRate;
    // Keeps the phase in the 0..1 range that Wave expects, even when one step covers more than a
    // cycle.
    phase -= std::floor(phase);
  }
  return FromSamples(std::move(samples), 1);
}

std::unique_ptr<AudioClip> AudioClip::SynthesizeSong(const Json& song, LoadContext& ctx) {
  if (!song.is_object()) {
    ctx.Error(Expected("a song object with tempo and tracks", song));
    return nullptr;
  }
  CheckKeys(song, {"tempo", "stepsPerBeat", "volume", "tracks"}, ctx, "song");
  float tempo = 120, volume = 1;
  int stepsPerBeat = 4;
  ReadKey(song, "tempo", tempo, ctx);
  ReadKey(song, "stepsPerBeat", stepsPerBeat, ctx);
  ReadKey(song, "volume", volume, ctx);
  if (tempo <= 0) ctx.ErrorAt("tempo", "expected beats per minute above 0");
  else if (tempo < kMinTempo || tempo > kMaxTempo)
    ctx.ErrorAt("tempo", "a tempo of " + Number(tempo) + " beats per minute is outside " + Number(kMinTempo) + " to " +
                             Number(kMaxTempo));
  if (stepsPerBeat <= 0) ctx.ErrorAt("stepsPerBeat", "expected a whole number above 0");
  else if (stepsPerBeat > kMaxStepsPerBeat)
    ctx.ErrorAt("stepsPerBeat",
                "at most " + std::to_string(kMaxStepsPerBeat) + " steps a beat, got " + std::to_string(stepsPerBeat));
  if (!song.contains("tracks") || !song["tracks"].is_array() || song["tracks"].empty()) {
    ctx.ErrorAt("tracks", "expected a list of tracks, each with \"notes\"");
    return nullptr;
  }
  // Tempo and step count must be valid before the tracks are read, since the step length below
  // divides by both.
  if (ctx.HasErrors()) return nullptr;

  struct Note {
    float frequency;
    int step, length;
  };
  struct Track {
    Tone tone;
    std::vector<Note> notes;
  };
  std::vector<Track> tracks;
  // Length of the longest track, which sets the loop; shorter tracks are silent for the remainder.
  int steps = 0;
  {  // the tracks, each error at its own place
    LoadContext::Scope tracksScope(ctx, "tracks");
    for (size_t t = 0; t < song["tracks"].size(); ++t) {
      LoadContext::Scope trackScope(ctx, t);
      const Json& j = song["tracks"][t];
      if (!j.is_object() || !j.contains("notes") || !j["notes"].is_string()) {
        ctx.Error("expected a track object with \"notes\" text");
        continue;
      }
      CheckKeys(j, {"waveform", "duty", "noise", "attack", "release", "volume", "notes"}, ctx, "track");
      Track track;
      // Quieter and shorter than Tone's own defaults; set before ReadTone so that the track's data
      // can override them.
      track.tone.volume = 0.3f;
      track.tone.release = 0.05f;
      ReadTone(j, track.tone, ctx);
      std::istringstream tokens(j["notes"].get<std::string>());
      std::string token;
      int step = 0;
      // Each token takes one step, including rests, holds and tokens that turn out to be wrong, so
      // the step in an error matches the text.
      for (; tokens >> token; ++step) {
        if (token == ".") continue;
        if (token == "-") {
          // A hold counts only directly after its note. In "C4 - . -" the note grows to 2 steps;
          // the last hold is at step 3, where 0 + 2 no longer matches, and acts as a rest.
          if (!track.notes.empty() && track.notes.back().step + track.notes.back().length == step)
            ++track.notes.back().length;
          continue;
        }
        bool ok = false;
        float f = NoteFrequency(token, ok);
        if (!ok) {
          LoadContext::Scope notesScope(ctx, "notes");
          ctx.Error("step " + std::to_string(step) + ": \"" + token +
                    "\" is not a note (C4, F#3, Bb2), a hold \"-\" or a rest \".\"");
          continue;
        }
        track.notes.push_back({f, step, 1});
      }
      steps = std::max(steps, step);
      tracks.push_back(std::move(track));
    }
  }
  if (ctx.HasErrors()) return nullptr;

  // Tempo 120 with 4 steps a beat gives 0.125 s, or 6000 frames.
  const float stepSeconds = 60.0f / tempo / stepsPerBeat;
  float longestRelease = 0;
  for (const Track& track : tracks) longestRelease = std::max(longestRelease, track.tone.release);
  // The longest release is counted in even though it adds no frames to the clip.
  if (const float seconds = steps * stepSeconds + longestRelease; seconds > kMaxSeconds) {
    ctx.Error("the song lasts " + InSeconds(seconds) + "; a clip may last at most " + InSeconds(kMaxSeconds));
    return nullptr;
  }
  // Only the steps count, so the loop keeps its beat: 16 steps of 0.125 s make 96000 frames.
  const int frames = std::max(1, static_cast<int>(steps * stepSeconds * kRate));
  std::vector<float> samples(frames, 0.0f);
  // Not const, because Sample advances the tone's noise seed, which runs on from note to note.
  for (Track& track : tracks)
    for (const Note& note : track.notes) {
      // Computed from the step number, not by adding up lengths, so rounding does not build up
      // over a long song.
      int start = static_cast<int>(note.step * stepSeconds * kRate);
      float held = note.length * stepSeconds;
      // The release comes on top of the held steps. A one-step note starting at frame 90000 of
      // 96000 with a 0.05 s release lasts 8400 frames, and its last 2400 land on frames 0 to 2399.
      int length = static_cast<int>((held + track.tone.release) * kRate);
      float phase = 0;
      for (int i = 0; i < length; ++i) {
        float t = i / kRate;
        // The lower bound of 0.1 ms keeps a release of 0 from dividing by zero.
        float envelope = t < track.tone.attack ? t / std::max(track.tone.attack, 1e-4f)
                         : t < held            ? 1.0f
                                               : std::max(0.0f, 1 - (t - held) / std::max(track.tone.release, 1e-4f));
        // Release tails past the end wrap to the start, so the loop joins without a seam.
        samples[(start + i) % frames] += track.tone.Sample(phase) * envelope * track.tone.volume * volume;
        phase += note.frequency / kRate;
        phase -= std::floor(phase);
      }
    }
  // Overlapping notes are summed without a limit here; the engine clamps only the final mix.
  return FromSamples(std::move(samples), 1);
}

}  // namespace engine
