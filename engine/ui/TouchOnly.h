#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// On-screen controls for touch screens: the element and everything under it are drawn only
// while the player plays by touch or pointer (Input::TouchInUse: from the first touch or click
// to the first key or controller input). Hidden, they cover nothing of the level yet still take
// pointers, so the very first touch on a button presses it; the components under them go on
// working (a joystick that follows the keyboard still does).
class TouchOnly : public Component {
 public:
  ENGINE_CLASS(TouchOnly, Component)

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Show(bool shown);

  bool shown_ = true;
  std::vector<UIGraphic*> graphics_;  // reused, so a change of device allocates nothing after the first
};

}  // namespace engine
