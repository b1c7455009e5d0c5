#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/NavigationInput.h"

namespace engine {

class DrawList;
class GameObject;
class UIFocusScope;

// Keyboard and controller navigation of one scene's interface (see UIFocusScope): the open
// scopes in the order they opened, the focus of the one in charge, and its frame on screen.
// The frame shows while the player steers with keys or a controller, and hides once they use
// a pointer, which also moves the focus to what it pressed.
class UINavigator {
 public:
  void Open(UIFocusScope& scope);
  void Close(UIFocusScope& scope);
  // The scope in charge: the last one opened that is still open.
  UIFocusScope* Top() const;

  // Once per frame, after input: moves the focus, presses and cancels, and holds the game's
  // input while a scope that takes it is in charge.
  void Update(float realDelta);
  // A pointer pressed `target` (the object that took the press).
  void PointerPressed(GameObject* target);
  // Appends the focus frame of the scope in charge: its four sides.
  void AppendFocusFrame(DrawList& out);
  static constexpr size_t kFocusFrameCommands = 4;

  // The scope's focus, moved to a valid element when it has none (nullptr: nothing to focus).
  GameObject* EnsureFocus(UIFocusScope& scope);
  // Room for `scopes` open at once and `selectables` to choose from (a loaded scene's menus).
  void Reserve(size_t scopes, size_t selectables);

  // An active, interactable button or slider whose nearest open scope is `scope`.
  static bool IsSelectableIn(const GameObject& object, const UIFocusScope& scope);

 private:
  void CollectSelectables(UIFocusScope& scope);
  void Move(UIFocusScope& scope, GameObject& from, int dx, int dy);
  void Submit(UIFocusScope& scope, const NavigationCommands& c);
  void ReleasePress(bool click);
  void TopChanged();

  std::vector<Ref<UIFocusScope>> scopes_;
  std::vector<GameObject*> candidates_;  // reused: navigating allocates nothing in steady state
  NavigationInput input_;
  Ref<GameObject> pressed_;  // the button held down with Submit
};

}  // namespace engine
