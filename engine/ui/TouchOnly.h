#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// On-screen controls for touch screens: the element and everything under it are drawn and take
// pointers only while the player plays by touch (Input::TouchInUse: from the first touch to the
// first key or controller input). Hidden, they cover nothing of the level, and the components
// under them go on working (a joystick that follows the keyboard still does).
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
