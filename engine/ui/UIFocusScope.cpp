/*
 * Ties a menu to the scene's navigator: enabling opens the scope there and disabling closes it,
 * while focused_ remembers its focus in between.
 */
#include "engine/ui/UIFocusScope.h"

#include "engine/core/ClassBuilder.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIFocusScope::Describe(ClassBuilder<UIFocusScope>& c) {
  c.Field("firstSelected", &UIFocusScope::firstSelected)
      .Field("onCancel", &UIFocusScope::onCancel)
      .Field("holdsGameInput", &UIFocusScope::holdsGameInput)
      .Field("focusColor", &UIFocusScope::focusColor)
      .Method<&UIFocusScope::Focus>("Focus");
}

void UIFocusScope::OnEnabled() { UISystem::Of(GetScene()).navigator.Open(*this); }

void UIFocusScope::OnDisabled() {
  if (UISystem* ui = GetScene().System<UISystem>()) ui->navigator.Close(*this);
}

// Null or an element outside this scope leaves the current focus unchanged.
void UIFocusScope::Focus(GameObject* selectable) {
  if (selectable && UINavigator::IsSelectableIn(*selectable, *this)) focused_ = selectable;
}

// Goes through the navigator instead of returning focused_ as it stands.
GameObject* UIFocusScope::Focused() { return UISystem::Of(GetScene()).navigator.EnsureFocus(*this); }

}  // namespace engine
