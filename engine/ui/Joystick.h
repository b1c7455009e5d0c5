#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIDrag.h"

namespace engine {

// The on-screen stick: dragging its handle within `range` canvas units of the centre gives a
// direction in −1..+1 each way; releasing it returns to the centre. With snapHorizontal the
// horizontal value is −1, 0 or +1. A scripted joystick value (headless runs) takes precedence.
// With followKeyboard, a stick that no pointer holds reads the raw "Horizontal" input axis and
// shows it on its handle, so a level built for touch also plays with the arrow keys or A/D.
class Joystick : public Component, public UIDragHandler {
 public:
  ENGINE_CLASS(Joystick, Component)

  Ref<GameObject> handle;
  float range = 60;
  float deadZone = 0.1f;  // below this the stick reads as centred
  bool snapHorizontal = false;
  bool followKeyboard = false;

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  bool FollowsKeyboard() const;
  void MoveHandle();
  Vec2 input_;
  bool held_ = false;
  bool showsKeyboard_ = false;  // the handle currently shows the keyboard, not a drag
};

}  // namespace engine
