#pragma once

#include "engine/core/Component.h"

namespace engine {

// UI components that follow a held pointer (sliders, the joystick). The pointer router calls
// OnPointerDrag on the component that took the press, every time the pointer moves.
class UIDragHandler {
 public:
  virtual ~UIDragHandler() = default;
  virtual void OnPointerDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
