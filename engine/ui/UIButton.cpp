#include "engine/ui/UIButton.h"

#include "engine/core/ClassBuilder.h"

namespace engine {

void UIButton::Describe(ClassBuilder<UIButton>& c) {
  c.Field("onClick", &UIButton::onClick)
      .Field("interactable", &UIButton::interactable)
      .Field("pressedColor", &UIButton::pressedColor);
}
ENGINE_REGISTER(UIButton);

void UIButton::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void UIButton::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void UIButton::OnPointerClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

}  // namespace engine
