#include "engine/ui/UIButton.h"

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"

namespace engine {

void UIButton::Describe(ClassBuilder<UIButton>& c) {
  c.Field("onClick", &UIButton::onClick)
      .Field("interactable", &UIButton::interactable)
      .Field("pressedColor", &UIButton::pressedColor)
      .Field("shortcut", &UIButton::shortcut)
      .Method("Click", &UIButton::Click);
}
ENGINE_REGISTER(UIButton);

void UIButton::OnCreated() { shortcutId_ = shortcut.empty() ? kNoName : Intern(shortcut); }

void UIButton::OnFrame() {
  if (shortcutId_ != kNoName && Input::GetButtonDown(shortcutId_)) Click();
}

void UIButton::Click() {
  if (interactable) onClick.Invoke();
}

void UIButton::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void UIButton::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void UIButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
