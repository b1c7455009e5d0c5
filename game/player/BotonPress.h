#pragma once

#include "engine/core/Component.h"

namespace game {

// An on-screen button that reports whether it is being held (the interaction button).
class BotonPress : public engine::Component {
  ENGINE_CLASS(BotonPress, engine::Component)
 public:
  bool _bottonPressed = false;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace game
