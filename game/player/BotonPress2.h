#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

// An on-screen button that reports a press for a single frame, however long the finger stays
// down (the jump button).
class BotonPress2 : public engine::Component {
  ENGINE_CLASS(BotonPress2, engine::Component)
 public:
  bool _buttonPressed2 = false;
  bool IsButtonPressed() const { return _buttonPressed2; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  engine::Sequence ResetButtonPressed();
};

}  // namespace game
