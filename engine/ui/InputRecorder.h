#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/core/Object.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Writes the input a player gives as an input script (see docs/scene-format.md), so that the
// headless runner plays the same session again: each change on its own line, stamped with the
// time of the frame it came in. Recorded: the bound axes and buttons, the keys the game reads,
// presses and releases of on-screen controls, the on-screen joystick while a finger holds it,
// and sliders while they are dragged. Replaying gives the same frames only when the game ran
// with the same fixed frame time as the runner (the window does).
class InputRecorder : public UIPointerObserver {
 public:
  InputRecorder();
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // False, with an error line in the log, when the file cannot be written.
  bool Open(const std::string& path, const std::string& header);
  // Once per frame, after the devices fed Input: writes what changed since the last frame.
  void Capture(double time);

  void Pressed(GameObject& target) override;
  void Released(GameObject& target, bool click) override;

 private:
  struct Held {
    Ref<GameObject> object;
    std::string path;
    float value = 0;
    bool written = false;
    bool letGo = false;
  };
  void Write(double time, const std::string& action);

  std::ofstream file_;
  std::vector<NameId> axes_, buttons_;
  std::vector<float> axisValues_;
  std::vector<std::string> pointerLines_;  // presses and releases since the last capture
  Held joystick_;
  std::vector<Held> sliders_;
};

}  // namespace engine
