#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// How the game's characters that move by setting their position (townsfolk, chasers) walk:
// in the plane of the screen, at depth 0, never through their body's velocity.
namespace game {

// Distance in the plane of the screen (depth ignored).
inline float PlaneDistance(engine::Vec3 a, engine::Vec3 b) { return (b.XY() - a.XY()).Length(); }
inline float PlaneDistance(const engine::GameObject& self, const engine::GameObject& target) {
  return PlaneDistance(self.Position(), target.Position());
}

// A straight step toward the point of at most maxDistance, vertical part included; the
// depth coordinate becomes 0.
inline void StepToward(engine::GameObject& self, engine::Vec3 target, float maxDistance) {
  const engine::Vec3 from{self.Position().XY(), 0};
  self.SetPosition(engine::MoveTowards(from, {target.XY(), 0}, maxDistance));
}

// Sets the scale to (s, 1, depth): s = rightScale when the target is to the right, -rightScale
// when it is to the left; unchanged when both stand at the same x. Which sign faces right
// depends on how the enemy's sprite is drawn.
inline void Face(engine::GameObject& self, engine::Vec3 target, float rightScale, float depth = 0) {
  const float x = self.Position().x;
  if (target.x > x) self.SetLocalScale({rightScale, 1, depth});
  else if (target.x < x) self.SetLocalScale({-rightScale, 1, depth});
}

}  // namespace game
