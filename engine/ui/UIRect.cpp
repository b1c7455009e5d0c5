/*
 * Places an element by resolving its anchors against the parent's box, which must already be laid
 * out for the result to be right.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/ClassBuilder.h"

namespace engine {

void UIRect::Describe(ClassBuilder<UIRect>& c) {
  c.Field("anchorMin", &UIRect::anchorMin)
      .Field("anchorMax", &UIRect::anchorMax)
      .Field("pivot", &UIRect::pivot)
      .Field("position", &UIRect::position)
      .Field("size", &UIRect::size);
}

void UIRect::Layout(const UIBox& parent) {
  Vec2 lo{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 hi{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  Vec3 scale = Owner().LocalScale();
  Vec2 extent{(hi.x - lo.x + size.x) * scale.x, (hi.y - lo.y + size.y) * scale.y};
  Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + position.x, lo.y + (hi.y - lo.y) * pivot.y + position.y};
  // Scale leaves the pivot's place alone: default settings in a 400-wide parent at x 0 with scale
  // 2 give x 100, width 200.
  box_ = {pivotAt.x - extent.x * pivot.x, pivotAt.y - extent.y * pivot.y, extent.x, extent.y};
}

}  // namespace engine
