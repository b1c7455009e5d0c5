#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace engine {

// An on-screen button: a press and release on it is a click, which runs onClick. While held it
// shows its pressed look (the object's graphics tinted by pressedColor). A shortcut (a named
// input button such as "Fire1") works it from the keyboard or a game controller too: its press
// presses the button (the object's components hear a pointer go down) and clicks it, and its
// release lets the button go, so a button that is held (the interact button) holds as well.
// Submit clicks it while it has the focus of its menu (see UIFocusScope). A click sounds its
// canvas's click unless the button is `silent` (the game's own controls, whose actions have
// sounds of their own).
class UIButton : public Component {
 public:
  ENGINE_CLASS(UIButton, Component)

  EventHook onClick;
  bool interactable = true;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  std::string shortcut;
  bool silent = false;

  // Held down by a pointer.
  bool IsPressed() const { return pressed_; }
  // The tint its graphics are drawn with now.
  Color Tint() const { return (pressed_ || navigationPressed_) && interactable ? pressedColor : Color::White(); }
  // Runs onClick, as a click does (nothing when not interactable). Bindable: a menu's cancel
  // can press its close button.
  void Click();
  // Held down from the keyboard or a controller (shows the pressed look).
  void SetNavigationPressed(bool pressed) { navigationPressed_ = pressed; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisabled() override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  bool pressed_ = false;
  bool navigationPressed_ = false;
  bool heldByShortcut_ = false;
  NameId shortcutId_ = kNoName;
};

}  // namespace engine
