#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A rectangle in canvas units, x right and y up from the bottom-left corner.
struct UIBox {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Where a UI element sits within its parent: the anchors pick a point or a stretch of the
// parent (0..1 each way), `position` offsets the pivot from the anchors and `size` is added to
// the anchored stretch. The object's scale grows or shrinks the rectangle about its pivot.
class UIRect : public Component {
 public:
  ENGINE_CLASS(UIRect, Component)

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size{100, 100};

  // Computes the rectangle inside `parent`; the canvas layout calls this every frame.
  void Layout(const UIBox& parent);
  // The rectangle of the last layout, in canvas units.
  const UIBox& Box() const { return box_; }

 private:
  UIBox box_;
};

}  // namespace engine
