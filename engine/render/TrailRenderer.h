#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"

namespace engine {

// A fading ribbon behind a moving object (sword swings, thrown axes): the points the object
// passed through during the last `time` seconds, `width` wide at the head, thinning and
// fading toward the tail.
class TrailRenderer : public Component {
 public:
  ENGINE_CLASS(TrailRenderer, Component)

  float time = 0.3f;
  float width = 0.2f;
  Color color = Color::White();
  float minVertexDistance = 0.05f;
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  static constexpr int kMaxPoints = 64;
  struct Point {
    Vec2 position;
    double time = 0;
  };
  int PointCount() const { return count_; }
  // From the newest (0) to the oldest.
  const Point& PointAt(int i) const { return points_[(head_ - i + kMaxPoints) % kMaxPoints]; }
  void Clear() { count_ = 0; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  std::array<Point, kMaxPoints> points_{};
  int head_ = 0, count_ = 0;
  int renderSlot_ = -1;
};

}  // namespace engine
