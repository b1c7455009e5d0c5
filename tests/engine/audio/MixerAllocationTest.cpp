#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"

// Counts heap allocations while a test asks for it: the audio callback must never allocate.
namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::AudioEngine;

TEST(MixerAllocation, MixingStartingAndStoppingSoundsAllocatesNothing) {
  auto clip = engine::AudioClip::FromSamples(std::vector<float>(4800, 0.25f), 1);
  std::vector<float> out(2 * 512);
  int group = AudioEngine::AddGroup();
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 40; ++i) {
    engine::VoiceHandle v = AudioEngine::Play(clip.get(), 0.5f, i % 2 == 0, group);
    AudioEngine::SetVolume(v, 0.3f);
    AudioEngine::SetGroupGain(group, 0.5f);
    AudioEngine::Render(out.data(), 512);
    if (i % 3 == 0) AudioEngine::Stop(v);
  }
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  AudioEngine::StopAll();
  AudioEngine::Advance(0.05f);
  AudioEngine::RemoveGroup(group);
  EXPECT_TRUE(AudioEngine::PlayingVoices().empty());
}

}  // namespace
