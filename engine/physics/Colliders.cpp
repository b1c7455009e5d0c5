/*
 * Turns the size, radius and point fields of the concrete colliders into shapes. A setter stores
 * the new value and marks the shape dirty; BuildShapes then hands the sink points in the object's
 * local space, shifted by the offset. The sink applies the scale to points, so the code here
 * handles scale only where a radius is involved.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"

namespace engine {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) { c.Field("size", &BoxCollider::size); }

void BoxCollider::SetSize(Vec2 s) {
  size = s;
  MarkShapeDirty();
}

void BoxCollider::BuildShapes(ShapeSink& sink) const {
  Vec2 h = size * 0.5f;
  const Vec2 corners[] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                          offset + Vec2{-h.x, h.y}};
  sink.AddPolygon(corners);
}

void CircleCollider::Describe(ClassBuilder<CircleCollider>& c) { c.Field("radius", &CircleCollider::radius); }

void CircleCollider::SetRadius(float r) {
  radius = r;
  MarkShapeDirty();
}

void CircleCollider::BuildShapes(ShapeSink& sink) const {
  Vec2 s = sink.Scale();
  // A circle cannot stretch, so the larger axis scale wins, and abs drops the sign of a mirrored
  // axis: radius 0.5 at scale (2, -3) gives 1.5.
  sink.AddCircle(offset, radius * std::max(std::abs(s.x), std::abs(s.y)));
}

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  c.Field("size", &CapsuleCollider::size).Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetSize(Vec2 s) {
  size = s;
  MarkShapeDirty();
}

void CapsuleCollider::BuildShapes(ShapeSink& sink) const {
  // Worked out along the capsule's own axis: `along` is its length, `across` its width.
  bool vertical = direction == Direction::Vertical;
  Vec2 s = sink.Scale();
  float alongScale = std::abs(vertical ? s.y : s.x), acrossScale = std::abs(vertical ? s.x : s.y);
  float along = (vertical ? size.y : size.x) * alongScale;
  float across = (vertical ? size.x : size.y) * acrossScale;
  float radius = across * 0.5f;
  float halfSegment = std::max(0.0f, along * 0.5f - radius);
  // Size (0.5, 1), vertical, at scale (2, 1) makes along and across both 1: no straight part is
  // left, and one circle of radius 0.5 does.
  if (halfSegment <= 0 || alongScale == 0) {
    sink.AddCircle(offset, std::max(radius, along * 0.5f));
    return;
  }
  // The sink scales polygon points but takes a radius as given, so the box has to be divided back.
  // The same size at scale (1, 2) gives radius 0.25, halfSegment 0.75 and localHalf 0.375.
  float localHalf = halfSegment / alongScale;  // back in the object's unscaled space
  float localRadius = acrossScale > 0 ? radius / acrossScale : 0;
  auto axis = [&](float a, float c) { return offset + (vertical ? Vec2{c, a} : Vec2{a, c}); };
  const Vec2 middle[] = {axis(-localHalf, -localRadius), axis(localHalf, -localRadius), axis(localHalf, localRadius),
                         axis(-localHalf, localRadius)};
  sink.AddPolygon(middle);
  sink.AddCircle(axis(-localHalf, 0), radius);
  sink.AddCircle(axis(localHalf, 0), radius);
}

void EdgeCollider::Describe(ClassBuilder<EdgeCollider>& c) { c.Field("points", &EdgeCollider::points); }

void EdgeCollider::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  MarkShapeDirty();
}

void EdgeCollider::BuildShapes(ShapeSink& sink) const {
  if (points.size() < 2) sink.AddEdge(offset, offset);  // reported as malformed
  // The line stays open: n points give n - 1 edges.
  for (size_t i = 0; i + 1 < points.size(); ++i) sink.AddEdge(offset + points[i], offset + points[i + 1]);
}

void PolygonCollider::Describe(ClassBuilder<PolygonCollider>& c) { c.Field("points", &PolygonCollider::points); }

void PolygonCollider::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  MarkShapeDirty();
}

void PolygonCollider::BuildShapes(ShapeSink& sink) const {
  // Runs only when the shape changes, so the copy costs nothing per frame.
  std::vector<Vec2> moved(points);
  for (Vec2& p : moved) p += offset;
  sink.AddPolygon(moved);
}

}  // namespace engine
