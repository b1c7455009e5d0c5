/*
 * Keeps the stick's direction in input_, fed by the pointer while it is held and by the keyboard
 * axis in OnFrame otherwise, and moves the handle to match. Dead zone and snapping are applied
 * only when a value is read, so the handle shows the unsnapped direction.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Joystick::Describe(ClassBuilder<Joystick>& c) {
  c.Implements<UIDragHandler>()
      .Field("handle", &Joystick::handle)
      .Field("range", &Joystick::range)
      .Field("deadZone", &Joystick::deadZone)
      .Field("snapHorizontal", &Joystick::snapHorizontal)
      .Field("followKeyboard", &Joystick::followKeyboard);
}

namespace {
const NameId kHorizontalAxis = Intern("Horizontal");
}  // namespace

bool Joystick::FollowsKeyboard() const { return followKeyboard && !held_ && !Input::HasScriptedJoystick(); }

// The dead zone has to come before the snap, which turns everything not above 0 into -1, a centred
// stick included. With a dead zone of 0.1 and snapping on, 0.05 reads as 0 and 0.3 as 1.
float Joystick::Horizontal() const {
  float x = input_.x;
  if (Input::HasScriptedJoystick()) x = Input::ScriptedJoystick();
  else if (FollowsKeyboard()) x = Input::GetAxisRaw(kHorizontalAxis);
  if (std::abs(x) < deadZone) return 0;
  if (snapHorizontal) return x > 0 ? 1.0f : -1.0f;
  return x;
}

float Joystick::Vertical() const { return std::abs(input_.y) < deadZone ? 0.0f : input_.y; }

void Joystick::OnPointerDown(const PointerEvent& event) {
  held_ = true;
  OnPointerDrag(event);
}

void Joystick::OnPointerDrag(const PointerEvent& event) {
  const UIRect* rect = GetComponent<UIRect>();
  const Canvas* canvas = Canvas::Of(Owner());
  if (!rect || !canvas || range <= 0) return;
  // Measured in units of `range` and limited to a circle: with a range of 60, a pointer 30 units
  // right of the centre gives 0.5, and one 90 units away gives 1.5, which is shortened to 1.
  Vec2 offset = (canvas->ScreenToCanvas(event.screenPosition) - rect->Box().Center()) / range;
  input_ = offset.Length() > 1 ? offset.Normalized() : offset;
  MoveHandle();
}

void Joystick::OnPointerUp(const PointerEvent&) {
  held_ = false;
  input_ = {};
  MoveHandle();
}

// A stick disabled during a drag must not come back still pushed, so this clears the same state as
// a release.
void Joystick::OnDisabled() {
  held_ = false;
  input_ = {};
  MoveHandle();
}

void Joystick::OnFrame() {
  if (!FollowsKeyboard()) {
    // Only a direction that came from the keyboard is cleared; while a pointer holds the stick,
    // input_ already belongs to the drag.
    if (showsKeyboard_ && !held_) {  // a script took over or the option was switched off
      input_ = {};
      MoveHandle();
    }
    showsKeyboard_ = false;
    return;
  }
  const Vec2 shown{Input::GetAxisRaw(kHorizontalAxis), 0};
  if (showsKeyboard_ && shown.x == input_.x) return;
  showsKeyboard_ = true;
  input_ = shown;
  MoveHandle();
}

void Joystick::MoveHandle() {
  if (GameObject* h = handle.Get())
    if (UIRect* r = h->GetComponent<UIRect>()) r->position = input_ * range;
}

}  // namespace engine
