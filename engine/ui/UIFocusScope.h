#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace engine {

// A menu or panel that the keyboard and controllers can steer while it is open: the arrow
// keys or the stick move a visible focus between its buttons and sliders (left and right also
// move a focused slider), Return or A presses the focused button, Escape or B runs onCancel.
// The scope opened last is in charge; when it closes, the one under it takes over again with
// its focus where it was. Buttons and sliders inside a scope nested in this one belong to that
// scope.
//
// While it is in charge the game reads no input (holdsGameInput), so a menu over a level never
// moves the player. A scope that leaves the game its input is a prompt over play (the shop's
// speech bubble, a toll): it takes no directions and its focused button answers "Interact"
// (E, Return or Y).
class UIFocusScope : public Component {
  ENGINE_CLASS(UIFocusScope, Component)

 public:
  Ref<GameObject> firstSelected;  // empty: the first button or slider in hierarchy order
  EventHook onCancel;
  bool holdsGameInput = true;
  Color focusColor{1.0f, 0.804f, 0.459f, 1};

  // Moves the focus to a button or slider of this scope (ignored for anything else).
  void Focus(GameObject* selectable);
  // The focused element, or nullptr when the scope has nothing to focus.
  GameObject* Focused();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UINavigator;
  Ref<GameObject> focused_;
};

}  // namespace engine
