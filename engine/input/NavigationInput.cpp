/*
 * Turns axis and button state into one frame of menu commands. Each axis has its own Repeat, which
 * remembers the last direction and times the repeats across calls of Read.
 */
#include "engine/input/NavigationInput.h"

#include "engine/core/Names.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

const NameId kHorizontal = Intern("Horizontal");
const NameId kVertical = Intern("Vertical");
const NameId kSubmit = Intern("Submit");
const NameId kCancel = Intern("Cancel");
const NameId kPause = Intern("Pause");
const NameId kInteract = Intern("Interact");

// Later than a real hold lasts, so a direction stored by Reset stays silent until it changes.
constexpr float kNever = 1e30f;

int Direction(float axis) { return axis > 0 ? 1 : axis < 0 ? -1 : 0; }

}  // namespace

int NavigationInput::Repeat::Step(int now, float realDelta) {
  if (now != direction) {
    direction = now;
    heldFor = 0;
    nextAt = kRepeatDelay;
    return now;
  }
  if (now == 0) return 0;
  heldFor += realDelta;
  // A steady hold fires on the press, then at about 0.4, 0.52 and 0.64 seconds. The slack absorbs
  // rounding in the summed deltas.
  if (heldFor + 1e-6f < nextAt) return 0;
  nextAt += kRepeatInterval;
  return now;
}

NavigationCommands NavigationInput::Read(float realDelta) {
  NavigationCommands c;
  c.moveX = x_.Step(Direction(Input::Unheld::GetAxisRaw(kHorizontal)), realDelta);
  c.moveY = y_.Step(Direction(Input::Unheld::GetAxisRaw(kVertical)), realDelta);
  c.submitDown = Input::Unheld::GetButtonDown(kSubmit);
  c.submitHeld = Input::Unheld::GetButton(kSubmit);
  c.submitUp = Input::Unheld::GetButtonUp(kSubmit);
  c.cancel = Input::Unheld::GetButtonDown(kCancel) || Input::Unheld::GetButtonDown(kPause);
  c.interact = Input::Unheld::GetButtonDown(kInteract);
  return c;
}

// A direction held now counts only once it is let go and pressed again.
void NavigationInput::Reset() {
  x_ = {Direction(Input::Unheld::GetAxisRaw(kHorizontal)), 0, kNever};
  y_ = {Direction(Input::Unheld::GetAxisRaw(kVertical)), 0, kNever};
}

}  // namespace engine
