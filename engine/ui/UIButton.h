#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace engine {

// An on-screen button: a press and release on it is a click, which runs onClick. While held it
// shows its pressed look (the object's graphics tinted by pressedColor). A shortcut (a named
// input button such as "Fire1") clicks it from the keyboard or a game controller too.
class UIButton : public Component {
 public:
  ENGINE_CLASS(UIButton, Component)

  EventHook onClick;
  bool interactable = true;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  std::string shortcut;

  bool IsPressed() const { return pressed_; }
  // The tint its graphics are drawn with now.
  Color Tint() const { return pressed_ && interactable ? pressedColor : Color::White(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisabled() override { pressed_ = false; }
  void OnCreated() override;
  void OnFrame() override;

 private:
  bool pressed_ = false;
  NameId shortcutId_ = kNoName;
};

}  // namespace engine
