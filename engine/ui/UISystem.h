#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/LiveList.h"
#include "engine/ui/UINavigator.h"

namespace engine {

class Canvas;
class UIButton;
class UIDragHandler;

// Hears of every press and release that pointers give the UI (the input recorder listens).
class UIPointerObserver {
 public:
  virtual ~UIPointerObserver() = default;
  virtual void Pressed(GameObject& target) = 0;
  // `click`: the pointer let go over the object it pressed.
  virtual void Released(GameObject& target, bool click) = 0;
};

// Per scene: lays out the canvases, draws them above the world, routes pointers and steers the
// open menus from the keyboard and controllers (see UIFocusScope). Mouse and
// touch are both pointers (ids). A press goes to the top-most element under the pointer that
// takes pointers (later canvases and later siblings are on top); the nearest object from there
// up whose components take pointer events receives it. Inactive objects neither draw nor take
// pointers. A release goes to the object that took the press, and is also a click when it
// happens over that same object.
class UISystem : public SceneSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::UI;
  explicit UISystem(Scene& scene) : scene_(scene) {}
  static UISystem& Of(Scene& scene) { return *scene.System<UISystem>(); }

  LiveList<Canvas> canvases;
  // Keyboard and controller navigation of the open menus, with its focus frame drawn over the
  // canvases.
  UINavigator navigator;

  void AfterInput() override;

  void Layout();
  // Adds every canvas, in order, to `out` (after the world).
  void Build(DrawList& out);

  // Pointer input in logical screen pixels. Down returns the object that took the press, or
  // nullptr when the pointer hit no UI.
  GameObject* PointerDown(int pointerId, Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  // The top-most UI object that takes pointers under the point, or nullptr.
  GameObject* HitTest(Vec2 screen);
  // True while a pointer holds a UI element (the world should not take that pointer).
  bool IsPointerCaptured(int pointerId) const;
  // One observer for the whole process, or nullptr.
  static void SetPointerObserver(UIPointerObserver* observer);

 private:
  struct Press {
    int pointerId = -1;
    Ref<GameObject> target;
    Ref<Component> dragger;
    UIDragHandler* drag = nullptr;  // the dragger as a drag handler, valid while dragger is
  };
  static constexpr size_t kMaxPointers = 10;

  void TakeRoom();
  void SortedCanvases();
  void LayoutTree(GameObject& o, const struct UIBox& parent);
  void DrawTree(GameObject& o, const Canvas& canvas, const UIButton* button, DrawList& out);
  GameObject* HitTree(GameObject& o, Vec2 canvasPoint);
  GameObject* Receiver(GameObject* hit) const;
  Press* FindPress(int pointerId);

  Scene& scene_;
  // What the scene's interface may show at once, its inactive panels included: counted once the
  // scene is loaded (its first layout), with room taken for it then.
  bool roomTaken_ = false, drawRoomTaken_ = false;
  size_t elements_ = 0, texts_ = 0;
  std::vector<Canvas*> sorted_;
  std::array<Press, kMaxPointers> presses_{};
};

}  // namespace engine
