#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/scene/Runtime.h"

namespace testing_support {

// The number of frames of `dt` that make `seconds`; the test fails when that is not a whole number.
int WholeFrames(double seconds, float dt);

// A runtime whose content root is tests/fixtures, for tests that load small scenes.
class TestWorld {
  // The scene goes before the assets it uses: components still talk to their data assets
  // (event listeners unregister) while the scene is torn down.
  struct ClearAssetsLast {
    ~ClearAssetsLast();
  } clearAssetsLast_;

 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(const std::string& contentRoot = PLATFORMER_FIXTURES_DIR);

  // Loads a content-relative scene file at once; the test fails when it has errors.
  bool Load(const std::string& scenePath);
  // Plays `seconds` of game time in frames of `dt` (a headless frame by default). The time is
  // a whole number of frames; the test fails when it is not.
  void RunSeconds(double seconds, float dt = kFrame);
  // Exactly `frames` frames, for checks that count frames: the next frame, N physics steps.
  void RunFrames(int frames, float dt = kFrame);
  void RunOneFrame(float dt = kFrame) { RunFrames(1, dt); }
  engine::Scene& Scene() { return *runtime.CurrentScene(); }
  engine::GameObject& Object(const std::string& path);

  engine::Runtime runtime;
};

}  // namespace testing_support
