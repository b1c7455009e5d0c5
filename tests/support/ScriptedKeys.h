#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Runtime.h"

namespace testing_support {

// Named inputs pressed and let go frame by frame, as a player at the keyboard or controller
// would: a change asked for now reaches Input at the start of the next frame. "Horizontal" and
// "Vertical" are axes (−1, 0, +1); every other name is a button.
class ScriptedKeys {
 public:
  explicit ScriptedKeys(engine::Runtime& runtime);

  void Hold(const std::string& name, float value = 1) { pending_.emplace_back(name, value); }
  void Let(const std::string& name) { pending_.emplace_back(name, 0.0f); }
  // Down for one frame, up the next.
  void Tap(const std::string& name, float value = 1);
  // Seconds of frames of 1/60 s (a whole number of them), or exactly `frames` frames.
  void RunSeconds(double seconds);
  void RunFrames(int frames);
  void RunOneFrame() { RunFrames(1); }

 private:
  engine::Runtime& runtime_;
  std::vector<std::pair<std::string, float>> pending_;
};

}  // namespace testing_support
