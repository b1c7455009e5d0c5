/*
 * Leads pointer clicks and the shortcut to the same Click. The shortcut sends pointer down and up
 * through the scene, so the object's other components hear it as they would a finger, and
 * heldByShortcut_ remembers that an up is still owed.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIButton::Describe(ClassBuilder<UIButton>& c) {
  c.Field("onClick", &UIButton::onClick)
      .Field("interactable", &UIButton::interactable)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("shortcut", &UIButton::shortcut)
      .Field("silent", &UIButton::silent)
      .Method<&UIButton::Click>("Click");
}

// The name is resolved once, so changing `shortcut` later does not change the button polled here.
void UIButton::OnCreated() { shortcutId_ = shortcut.empty() ? kNoName : Intern(shortcut); }

void UIButton::OnFrame() {
  if (shortcutId_ == kNoName) return;
  // Comes before the interactable check, so a button switched off during the hold still gets its
  // pointer up.
  if (heldByShortcut_ && !Input::GetButton(shortcutId_)) {
    heldByShortcut_ = false;
    GetScene().DeliverPointer(Owner(), PointerPhase::Up, PointerEvent{});
  }
  if (!interactable || !Input::GetButtonDown(shortcutId_)) return;
  heldByShortcut_ = Input::GetButton(shortcutId_);  // a tap within one frame is already over
  GetScene().DeliverPointer(Owner(), PointerPhase::Down, PointerEvent{});
  Click();
  // Covers a tap that is already over, and also a click that led to OnDisabled, which clears the
  // flag.
  if (!heldByShortcut_) GetScene().DeliverPointer(Owner(), PointerPhase::Up, PointerEvent{});
}

void UIButton::Click() {
  if (!interactable) return;
  // Found before the click runs: what it does may close the panel the button is on.
  Canvas* canvas = silent ? nullptr : Canvas::Of(Owner());
  onClick.Invoke();
  if (canvas) canvas->PlayClick();
}

void UIButton::OnDisabled() {
  pressed_ = navigationPressed_ = false;
  heldByShortcut_ = false;
}

void UIButton::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void UIButton::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void UIButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
