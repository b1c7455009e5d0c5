#include "engine/ui/UIButton.h"

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIButton::Describe(ClassBuilder<UIButton>& c) {
  c.Field("onClick", &UIButton::onClick)
      .Field("interactable", &UIButton::interactable)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("shortcut", &UIButton::shortcut)
      .Field("silent", &UIButton::silent)
      .Method("Click", &UIButton::Click);
}
ENGINE_REGISTER(UIButton);

void UIButton::OnCreated() { shortcutId_ = shortcut.empty() ? kNoName : Intern(shortcut); }

void UIButton::OnFrame() {
  if (shortcutId_ != kNoName && Input::GetButtonDown(shortcutId_)) Click();
}

void UIButton::Click() {
  if (!interactable) return;
  // Found before the click runs: what it does may close the panel the button is on.
  Canvas* canvas = silent ? nullptr : Canvas::Of(Owner());
  onClick.Invoke();
  if (canvas) canvas->PlayClick();
}

void UIButton::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void UIButton::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void UIButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
