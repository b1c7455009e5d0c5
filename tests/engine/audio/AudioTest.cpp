/*
 * Checks the audio engine by numbers: tests start voices, call Render to mix samples into a buffer
 * or Advance to let time pass, and compare the result with what gains, ramps and clip lengths
 * predict. Voices and groups sit behind static AudioEngine calls, so the fixture silences
 * everything around each test. Stopping only begins a fade, so time has to pass after it before a
 * voice is gone. The later tests turn to where clips come from: synthesis from JSON, the shipped
 * content, faulty descriptions and a WAV file built in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioEngine;
using engine::AudioMixer;
using engine::AudioSource;

constexpr int kRate = AudioClip::kSampleRate;

// Every test starts and ends with a silent mixer. Clips outlive their sounds (the mixer reads
// them until a voice has faded out), so the fixture owns the ones tests make.
struct AudioFixture : ::testing::Test {
  testing_support::TestWorld world;
  // TearDown runs before the members are destroyed, so the voices are gone by the time these
  // samples are freed.
  std::vector<std::unique_ptr<AudioClip>> clips;
  std::vector<float> out;
  void SetUp() override { Silence(); }
  void TearDown() override { Silence(); }
  static void Silence() {
    AudioEngine::StopAll();
    // StopAll leaves voices fading, and they end only as time passes. The ramp test below sees a
    // fade finish within 0.02 s, so 0.05 s leaves room to spare.
    AudioEngine::Advance(0.05f);
  }
  // Mixes `frames` frames; returns the left channel.
  std::vector<float> Mix(int frames) {
    // The output is interleaved stereo, two floats a frame, so frame i has its left sample at 2 *
    // i and its right one just after it.
    out.assign(frames * 2, 0);
    AudioEngine::Render(out.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
  }
  // Makes a mono clip holding one value throughout, so any change heard in the mix comes from gain
  // and not from the clip. The returned pointer stays good as more clips are added, because the
  // vector moves its unique_ptrs and not the clips themselves.
  const AudioClip* Constant(float value, float seconds) {
    clips.push_back(AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(seconds * kRate), value), 1));
    return clips.back().get();
  }
  const AudioMixer& Mixer() { return *engine::Assets::Get<AudioMixer>("audio_mixer.json"); }
};

TEST_F(AudioFixture, MixerDecibelParametersScaleTheirGroup) {
  auto& mixer = const_cast<AudioMixer&>(Mixer());
  int music = mixer.FindGroup("Music"), sounds = mixer.FindGroup("Sounds");
  EXPECT_FLOAT_EQ(mixer.GroupGain(music), 1);
  EXPECT_NEAR(mixer.GroupGain(sounds), 0.5f, 1e-4);

  // Gain is 10^(decibels / 20): -6.0206 gives 10^-0.30103, or 0.5, and -80 gives 10^-4. Minus
  // infinity has to come out as exact silence.
  struct Case {
    float decibels, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-12.041f, 0.25f}, {-80, 0.0001f}, {-INFINITY, 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(mixer.SetFloat("MusicaVolumen", c.decibels));
    // Starts at a value that no case sends, so a GetFloat that succeeds without writing is
    // noticed.
    float read = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicaVolumen", read));
    EXPECT_EQ(read, c.decibels);
    EXPECT_NEAR(mixer.GroupGain(music), c.gain, 1e-5) << c.decibels;
    // The gain is held in two places, the mixer asset and the engine's group, and SetFloat has to
    // keep them in step.
    EXPECT_NEAR(AudioEngine::GroupGain(mixer.EngineGroup(music)), c.gain, 1e-5);
  }
  // A parent's parameter scales its children too.
  mixer.SetFloat("MusicaVolumen", 0);
  // Gains multiply down the tree: Music is 1 * 0.5 = 0.5, and Sounds, already at 0.5, drops to
  // 0.25.
  mixer.SetFloat("Maestro", -6.0206f);
  EXPECT_NEAR(mixer.GroupGain(music), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.GroupGain(sounds), 0.25f, 1e-4);
  // A name the mixer does not expose is refused through the return value.
  EXPECT_FALSE(mixer.SetFloat("Volumen", 0));
}

TEST_F(AudioFixture, AGroupsGainReachesTheMixedSound) {
  auto& mixer = const_cast<AudioMixer&>(Mixer());
  auto clip = Constant(0.8f, 1);
  engine::VoiceHandle v = AudioEngine::Play(clip, 0.5f, true, mixer.EngineGroup(mixer.FindGroup("Music")));
  auto first = Mix(kRate / 10);
  // Only the last sample of the 0.1 s is compared, when the starting ramp is over: clip 0.8 times
  // voice volume 0.5 is 0.4.
  EXPECT_NEAR(first.back(), 0.8f * 0.5f, 1e-5);
  // Set while the voice is playing, so the new gain must reach a running sound and not just later
  // ones: 0.4 becomes 0.2.
  mixer.SetFloat("MusicaVolumen", -6.0206f);
  auto second = Mix(kRate / 10);
  EXPECT_NEAR(second.back(), 0.8f * 0.5f * 0.5f, 1e-4);
  AudioEngine::Stop(v);
}

TEST_F(AudioFixture, StartsAndStopsAreRampedSoTheyNeverClick) {
  auto clip = Constant(1, 1);
  engine::VoiceHandle v = AudioEngine::Play(clip, 1, false, AudioEngine::kNoGroup);
  auto start = Mix(kRate / 50);
  EXPECT_LT(start[0], 0.01f);
  float largestStep = 0;
  // Going from 0 to 1 in steps below 0.01 takes more than 100 frames, yet the last check wants
  // full volume by the end of this block, a fiftieth of a second. The ramp's length has to lie
  // between the two.
  for (size_t i = 1; i < start.size(); ++i) largestStep = std::max(largestStep, std::abs(start[i] - start[i - 1]));
  EXPECT_LT(largestStep, 0.01f);
  EXPECT_FLOAT_EQ(start.back(), 1);

  AudioEngine::Stop(v);
  EXPECT_TRUE(AudioEngine::IsPlaying(v));  // fading out
  auto stop = Mix(kRate / 50);
  for (size_t i = 1; i < stop.size(); ++i) largestStep = std::max(largestStep, std::abs(stop[i] - stop[i - 1]));
  EXPECT_LT(largestStep, 0.01f);
  EXPECT_EQ(stop.back(), 0);
  // The voice counts as playing until its fade has been mixed, so it is Render that ends it, not
  // Stop.
  EXPECT_FALSE(AudioEngine::IsPlaying(v));
}

TEST_F(AudioFixture, SourcesPlayOnceLoopOverlapAndKeepTheirVolumeInRange) {
  ASSERT_TRUE(world.Load("audio_sources.json"));
  auto* jump = world.Object("Salto").GetComponent<AudioSource>();
  auto* music = world.Object("Musica").GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(jump->Volume(), 1);  // 3 in data, kept within 0..1
  EXPECT_FALSE(jump->IsPlaying());     // playOnEnable is off
  EXPECT_FALSE(music->IsPlaying());    // its object is inactive

  jump->Play();
  EXPECT_TRUE(jump->IsPlaying());
  // The extra 0.01 s carries the position clearly past the end, so rounding in the length cannot
  // leave the voice alive.
  AudioEngine::Advance(jump->Clip()->Seconds() + 0.01f);
  EXPECT_FALSE(jump->IsPlaying());

  jump->PlayOnce();
  jump->PlayOnce();
  EXPECT_EQ(AudioEngine::PlayingVoices().size(), 2u);  // one-shots overlap
  // One Stop on the source has to end both overlapping voices; the short Advance after it lets
  // them fade out.
  jump->Stop();
  AudioEngine::Advance(0.01f);
  EXPECT_TRUE(AudioEngine::PlayingVoices().empty());

  // Switching a source's object on plays it; a loop plays on past its end; off stops it.
  world.Object("Musica").SetActive(true);
  EXPECT_TRUE(music->IsPlaying());
  // Two and a half lengths end in the middle of the third pass, well away from a loop point.
  AudioEngine::Advance(music->Clip()->Seconds() * 2.5f);
  EXPECT_TRUE(music->IsPlaying());
  auto voices = AudioEngine::PlayingVoices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0].loop);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
  // The lower end of the range; the 3 read from data at the start tested the upper one.
  music->SetVolume(-1);
  EXPECT_EQ(music->Volume(), 0);
  world.Object("Musica").SetActive(false);
  AudioEngine::Advance(0.01f);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioFixture, SynthesizedClipsHaveTheLengthTheirParametersGive) {
  const AudioClip* jump = engine::Assets::Get<AudioClip>("audio_jump.sfx.json");
  ASSERT_TRUE(jump);
  // The three times add up to 0.16 s, about 7680 frames at 48000 Hz.
  EXPECT_EQ(jump->Frames(), static_cast<int>((0.01f + 0.05f + 0.1f) * kRate));
  float peak = 0;
  // Indexing samples by frame number relies on the clip having one channel.
  for (int i = 0; i < jump->Frames(); ++i) peak = std::max(peak, std::abs(jump->Samples()[i]));
  EXPECT_NEAR(peak, 0.5f, 1e-3);
  EXPECT_EQ(jump->Samples()[0], 0);  // the envelope starts from silence

  // Eight steps at 120 beats per minute, two steps a beat: two seconds.
  const AudioClip* loop = engine::Assets::Get<AudioClip>("audio_loop.song.json");
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->Frames(), 2 * kRate);
}

TEST(ShippedAudio, EverySoundAndMixerLoads) {
  // Cleared before the root changes and again at the end, so assets loaded under one content root
  // are not left for code that expects another.
  engine::Assets::Clear();
  engine::Assets::SetContentRoot(PLATFORMER_CONTENT_DIR);
  for (const char* folder : {"audio", "assets"})
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(PLATFORMER_CONTENT_DIR) / folder)) {
      if (!entry.is_regular_file()) continue;
      // Asset paths are relative to the root and use forward slashes on every platform, which the
      // prefix test below depends on.
      std::string path = std::filesystem::relative(entry.path(), PLATFORMER_CONTENT_DIR).generic_string();
      // rfind with position 0 can match only at the start. Under assets just the paths with this
      // prefix are loaded, while every regular file under audio must load as a clip.
      bool mixer = path.rfind("assets/mixer", 0) == 0;
      if (!mixer && folder == std::string("assets")) continue;
      std::vector<std::string> errors;
      engine::LoadContext ctx(path, &errors);
      bool loaded = mixer ? engine::Assets::Get<AudioMixer>(path, &ctx) != nullptr
                          : engine::Assets::Get<AudioClip>(path, &ctx) != nullptr;
      EXPECT_TRUE(loaded) << path << ": " << (errors.empty() ? "" : errors[0]);
    }
  engine::Assets::Clear();
}

TEST_F(AudioFixture, BadSoundDataIsReportedWithItsPlace) {
  struct Case {
    const char* json;
    bool song;
    const char* expected;
  } cases[] = {
      {R"({ "waveform": "organ" })", false, "t.json: /waveform: "},
      {R"({ "frequency": -3 })", false, "t.json: /frequency: expected a frequency in Hz above 0"},
      {R"({ "sustian": 1 })", false, "t.json: /sustian: "},
      {R"({ "tracks": [{ "notes": "C4 H4" }] })", true, "t.json: /tracks/0/notes: step 1: \"H4\" is not a note"},
      {R"({ "tempo": 0, "tracks": [{ "notes": "C4" }] })", true, "t.json: /tempo: expected beats per minute above 0"},
      {R"({ "tracks": [] })", true, "t.json: /tracks: expected a list of tracks"},
  };
  // Each text is valid JSON, so parsing succeeds and the fault is left for the synthesizer to
  // find. The expected text holds the file and the path to the value; steps count from 0, which
  // makes H4 in "C4 H4" step 1.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    engine::LoadContext ctx("t.json", &errors);
    auto j = nlohmann::json::parse(c.json);
    auto clip = c.song ? AudioClip::SynthesizeSong(j, ctx) : AudioClip::SynthesizeEffect(j, ctx);
    EXPECT_FALSE(clip) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST_F(AudioFixture, WavFilesAreDecodedAndResampledToTheMixerRate) {
  // 16-bit stereo at 24 kHz: 100 frames, left at +half scale, right at −half scale.
  const int frames = 100, rate = 24000;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's head. Each frame adds two samples of two bytes.
  std::vector<uint8_t> wav(44 + frames * 4);
  // Writes the low byte first, as WAV requires: 24000 is 0x5DC0 and is stored as C0 5D 00 00.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memcpy(wav.data(), "RIFF", 4);
  put(4, static_cast<uint32_t>(wav.size() - 8), 4);
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  put(16, 16, 4);
  // Format 1 is plain PCM. The fields after it must agree with each other: 2 channels of 16 bits
  // make 4 bytes a frame, hence rate * 4 bytes a second.
  put(20, 1, 2);
  put(22, 2, 2);
  put(24, rate, 4);
  put(28, rate * 4, 4);
  put(32, 4, 2);
  put(34, 16, 2);
  std::memcpy(wav.data() + 36, "data", 4);
  put(40, frames * 4, 4);
  for (int f = 0; f < frames; ++f) {
    put(44 + f * 4, 16384, 2);
    // The cast keeps the two's complement bits, so -16384 is stored as 0xC000 and reads back as
    // -16384 / 32768 = -0.5.
    put(44 + f * 4 + 2, static_cast<uint16_t>(-16384), 2);
  }
  std::vector<std::string> errors;
  engine::LoadContext ctx("sound.wav", &errors);
  auto clip = AudioClip::DecodeWav(wav, ctx);
  ASSERT_TRUE(clip) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(clip->Channels(), 2);
  // Going from 24000 to 48000 Hz doubles the frames, 100 to 200.
  EXPECT_EQ(clip->Frames(), frames * 2);
  // Samples are interleaved, so 10 and 11 are the left and right of frame 5. Both channels are
  // constant, so resampling between equal neighbours leaves the values alone.
  EXPECT_FLOAT_EQ(clip->Samples()[10], 0.5f);
  EXPECT_FLOAT_EQ(clip->Samples()[11], -0.5f);

  wav[20] = 2;  // ADPCM: not ours to decode
  EXPECT_FALSE(AudioClip::DecodeWav(wav, ctx));
}

}  // namespace
