/*
 * Plays, adjusts, mixes and stops forty overlapping sounds and requires the heap allocation count
 * to stay where it was.
 */
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"

// Heap allocations are counted by tests/support/AllocationCounter: the audio callback must never allocate.

namespace {

using engine::AudioEngine;

TEST(MixerAllocation, MixingStartingAndStoppingSoundsAllocatesNothing) {
  auto clip = engine::AudioClip::FromSamples(std::vector<float>(4800, 0.25f), 1);
  std::vector<float> out(2 * 512);
  int group = AudioEngine::AddGroup();
  // Read only after the clip, buffer and group exist, since making those may allocate.
  const uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 40; ++i) {
    engine::VoiceHandle v = AudioEngine::Play(clip.get(), 0.5f, i % 2 == 0, group);
    AudioEngine::SetVolume(v, 0.3f);
    AudioEngine::SetGroupGain(group, 0.5f);
    AudioEngine::Render(out.data(), 512);
    // Two voices in three are left running, so later rounds mix loops, endings and fades together.
    if (i % 3 == 0) AudioEngine::Stop(v);
  }
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  AudioEngine::StopAll();
  // Lets the fades finish before the group and the clip go.
  AudioEngine::Advance(0.05f);
  AudioEngine::RemoveGroup(group);
  EXPECT_TRUE(AudioEngine::PlayingVoices().empty());
}

}  // namespace
