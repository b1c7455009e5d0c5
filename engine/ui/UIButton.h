#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace engine {

// An on-screen button: a press and release on it is a click, which runs onClick. While held it
// shows its pressed look (the object's graphics tinted by pressedColor).
class UIButton : public Component {
 public:
  ENGINE_CLASS(UIButton, Component)

  EventHook onClick;
  bool interactable = true;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};

  bool IsPressed() const { return pressed_; }
  // The tint its graphics are drawn with now.
  Color Tint() const { return pressed_ && interactable ? pressedColor : Color::White(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisabled() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
