#pragma once

#include <string>
#include <vector>

namespace engine {

// A scripted input file for headless runs: one action a line, "TIME ACTION ARGS" with TIME
// in seconds since the start; '#' starts a comment.
//   axis Horizontal 1 | button down Jump | button up Jump | key down space | key up return
//   joystick 0.5 | joystick release | press PATH | release PATH | cancel PATH | click PATH
//   slider PATH 0.25
// Times and values are finite numbers, axis and joystick values −1..1, and axis and button
// names those of the input bindings (content/input.json).
struct InputAction {
  enum class Kind {
    Axis,
    ButtonDown,
    ButtonUp,
    KeyDown,
    KeyUp,
    Joystick,
    JoystickRelease,
    Press,
    Release,
    Cancel,
    Click,
    Slider
  };
  double time = 0;
  Kind kind = Kind::Axis;
  std::string name;  // axis, button or key name; the object path for pointer actions
  float value = 0;
  int line = 0;
};

class InputScript {
 public:
  // Returns false with one error line per bad line ("FILE:LINE: what").
  bool Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);
  bool LoadFile(const std::string& path, std::vector<std::string>& errors);

  const std::vector<InputAction>& Actions() const { return actions_; }
  // Actions due at `time` that were not taken yet, in file order (stable by time).
  template <class F>
  void TakeDue(double time, F&& apply) {
    constexpr double kEpsilon = 1e-6;
    while (next_ < actions_.size() && actions_[next_].time <= time + kEpsilon) apply(actions_[next_++]);
  }

 private:
  std::vector<InputAction> actions_;
  size_t next_ = 0;
};

}  // namespace engine
