#pragma once

#include "engine/core/GameObject.h"
#include <cmath>

#include "engine/core/Math.h"

namespace game {

// Townsfolk move by setting their position: one step of at most `maxDistance` toward
// `target` in the plane, at depth 0.
inline void StepToward(engine::GameObject& walker, engine::Vec3 target, float maxDistance) {
  const engine::Vec3 from = walker.Position();
  const float dx = target.x - from.x, dy = target.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance <= maxDistance || distance == 0) {
    walker.SetPosition({target.x, target.y, 0});
    return;
  }
  const float k = maxDistance / distance;
  walker.SetPosition({from.x + dx * k, from.y + dy * k, 0});
}

inline float PlaneDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace game
