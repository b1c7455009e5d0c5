/*
 * Runs sequences, coroutines started on a component, frame by frame in a TestWorld and checks when
 * they advance, stop and end. A start runs the sequence up to its first wait; from then on the
 * world's frames resume it. Progress shows in probe->count, in vectors filled by local coroutines
 * and in the scene's count of live sequences. Time scale and hold are static state outside the
 * world, so tests that change the scale set it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

using engine::Sequence;
using testing_support::Probe;
using testing_support::TestWorld;

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with probe still
    // null.
    ASSERT_TRUE(world.Load("core_messages.json"));
    probe = world.Object("Root").GetComponent<Probe>();
  }
  TestWorld world;
  Probe* probe = nullptr;
};

TEST_F(Sequences, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
  ASSERT_NE(probe->StartSequence("Steps"), 0u);
  // 29 frames of 1/60 s come to about 0.483 s, just short of the first wait of 0.5 s; the 30th
  // frame completes it.
  world.RunFrames(29);
  EXPECT_EQ(probe->count, 0);
  world.RunOneFrame();  // 0.5 s scaled
  EXPECT_EQ(probe->count, 1);
  engine::Time::SetScale(0);
  world.RunSeconds(0.5);  // 0.5 s real
  EXPECT_EQ(probe->count, 2);

  probe->count = 0;
  probe->StartSequence("Steps");
  world.RunSeconds(2);
  EXPECT_EQ(probe->count, 0) << "no scaled time passes at time scale 0";
  engine::Time::SetScale(1);
}

// A pause holds game time over whatever scale slow motion set, and a slow motion that ends
// under the pause sets the scale the game gets back.
TEST_F(Sequences, AHoldStopsGameTimeAndGivesBackTheScaleGameCodeSet) {
  engine::Time::SetScale(0.25f);
  engine::Time::Hold();
  EXPECT_EQ(engine::Time::Scale(), 0);
  probe->StartSequence("Steps");
  world.RunSeconds(2);
  EXPECT_EQ(probe->count, 0);
  EXPECT_FLOAT_EQ(engine::Time::Delta(), 0);
  engine::Time::SetScale(0.5f);  // the slow motion's own restore, while held
  EXPECT_EQ(engine::Time::Scale(), 0);
  engine::Time::Release();
  EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
  // The scale set under the hold counts, not the earlier 0.25, which would give only 0.25 s and
  // leave count at 0. The second wait of "Steps" has only just begun when the run ends, so count
  // is 1 and not 2.
  world.RunSeconds(1);  // 0.5 s of scaled time
  EXPECT_EQ(probe->count, 1);
  EXPECT_FALSE(engine::Time::IsHeld());
  engine::Time::SetScale(1);
}

TEST_F(Sequences, DeactivationAndDestroyEndSequences) {
  probe->StartSequence("Forever");
  EXPECT_EQ(probe->count, 1) << "a sequence runs at once up to its first wait";
  world.RunFrames(3);
  EXPECT_EQ(probe->count, 4);
  world.Object("Root").SetActive(false);
  world.Object("Root").SetActive(true);
  world.RunFrames(3);
  EXPECT_EQ(probe->count, 4) << "deactivation ended it; reactivation does not bring it back";

  Probe* leaf = world.Object("Root/Mid/Leaf").GetComponent<Probe>();
  leaf->StartSequence("Forever");
  EXPECT_EQ(world.Scene().Sequences().Count(leaf), 1u);
  world.Scene().Destroy(&world.Object("Root/Mid/Leaf"));
  world.RunOneFrame();
  // Count() without an owner covers the whole scene: the root's sequence ended with its
  // deactivation, the leaf's with its object.
  EXPECT_EQ(world.Scene().Sequences().Count(), 0u);
}

TEST_F(Sequences, StopByNameAndStopAllAndNesting) {
  probe->StartSequence("Forever");
  probe->StartSequence("Steps");
  probe->StopSequence("Forever");
  EXPECT_EQ(world.Scene().Sequences().Count(probe), 1u);
  probe->StopAllSequences();
  EXPECT_EQ(world.Scene().Sequences().Count(probe), 0u);
  // "Forever" raised count as it started. Left above 0, it would satisfy the Until below at once
  // and 4 would come too early.
  probe->count = 0;

  // A sequence awaiting another runs it to its end first.
  std::vector<int> order;
  // A coroutine lambda reads its captures from the lambda object, not from its own frame, so inner
  // and outer must be named locals that live as long as the sequences run.
  auto inner = [&]() -> Sequence {
    order.push_back(1);
    co_await engine::Wait(0.1f);
    order.push_back(2);
  };
  auto outer = [&]() -> Sequence {
    co_await inner();
    order.push_back(3);
    co_await engine::Until([&] { return probe->count > 0; });
    order.push_back(4);
  };
  probe->StartSequence(outer());
  // Ten frames are about 0.167 s, enough for the 0.1 s wait; outer then stops at Until.
  world.RunFrames(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  probe->count = 1;
  world.RunOneFrame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(world.Scene().Sequences().Count(), 0u);
}

// Calling another sequence and returning from it take no frame; only waits do.
TEST_F(Sequences, CallsAndReturnsBetweenSequencesRunOnWithinTheSameFrame) {
  std::vector<std::pair<int, uint64_t>> marks;
  auto mark = [&](int step) { marks.emplace_back(step, engine::Time::FrameCount()); };
  auto leaf = [&](int step) -> Sequence {
    mark(step);
    co_return;
  };
  auto middle = [&]() -> Sequence {
    mark(1);
    co_await leaf(2);
    mark(3);
    co_await engine::NextFrame();
    mark(4);
  };
  auto outer = [&]() -> Sequence {
    co_await middle();
    mark(5);
    co_await leaf(6);
    mark(7);
  };
  const uint64_t start = engine::Time::FrameCount();
  ASSERT_NE(probe->StartSequence(outer()), 0u);
  using Marks = std::vector<std::pair<int, uint64_t>>;
  EXPECT_EQ(marks, (Marks{{1, start}, {2, start}, {3, start}}));
  world.RunOneFrame();
  const uint64_t next = engine::Time::FrameCount();
  EXPECT_EQ(marks, (Marks{{1, start}, {2, start}, {3, start}, {4, next}, {5, next}, {6, next}, {7, next}}));
  EXPECT_EQ(world.Scene().Sequences().Count(), 0u);
}

TEST_F(Sequences, BadStartsAreErrorLines) {
  EXPECT_EQ(probe->StartSequence("Nope"), 0u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "StartSequence: Probe has no sequence \"Nope\""));
  world.Object("Root").SetActive(false);
  EXPECT_EQ(probe->StartSequence("Steps"), 0u);
  EXPECT_EQ(engine::Log::ErrorCount(), 2u);
}

TEST_F(Sequences, AWaitOfZeroResumesOnTheNextFrame) {
  int steps = 0;
  auto s = [&]() -> Sequence {
    for (;;) {
      ++steps;
      // If a zero wait were ready at once, this loop would never hand control back. Steps is 1 at
      // the start and gains 1 in each of 5 frames, hence 6.
      co_await engine::Wait(0);
    }
  };
  probe->StartSequence(s());
  world.RunFrames(5);
  EXPECT_EQ(steps, 6);
}
