#pragma once

#include "engine/core/Component.h"

namespace game {

// Lets a button open or close a panel (or any object): inactive objects take no calls, so the
// switch sits on the button and names its target.
class ObjectSwitch : public engine::Component {
  ENGINE_CLASS(ObjectSwitch, engine::Component)

 public:
  engine::Ref<engine::GameObject> target;

  void Show();
  void Hide();
  void Toggle();
};

}  // namespace game
