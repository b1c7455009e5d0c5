#include "engine/render/TrailRenderer.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void TrailRenderer::Describe(ClassBuilder<TrailRenderer>& c) {
  c.Field("time", &TrailRenderer::time)
      .Field("width", &TrailRenderer::width)
      .Field("color", &TrailRenderer::color)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("sortingLayer", &TrailRenderer::sortingLayer)
      .Field("sortingOrder", &TrailRenderer::sortingOrder)
      .Method<&TrailRenderer::Clear>("Clear");
}

// A trail starts afresh when it is switched on, so it never streaks from where it was last.
void TrailRenderer::OnEnabled() {
  Clear();
  RenderWorld::Of(GetScene()).trails.Add(this, renderSlot_);
}

void TrailRenderer::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->trails.Remove(renderSlot_);
}

void TrailRenderer::OnLateFrame() {
  double now = Time::Now();
  while (count_ > 0 && now - PointAt(count_ - 1).time > time) --count_;
  Vec2 p = Owner().Position().XY();
  if (count_ > 0 && (PointAt(0).position - p).Length() < minVertexDistance) {
    points_[head_].time = now;  // a resting object refreshes its newest point instead of piling up points
    return;
  }
  head_ = (head_ + 1) % kMaxPoints;
  points_[head_] = {p, now};
  if (count_ < kMaxPoints) ++count_;
}

}  // namespace engine
