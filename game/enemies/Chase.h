#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// The steps every chasing enemy shares: how far the player is, turning to face it and walking
// straight at it. Chasers move by setting their position, not through their body's velocity.
namespace game::chase {

// Distance in the plane of the screen (depth ignored).
inline float PlaneDistance(const engine::GameObject& self, const engine::GameObject& target) {
  return (target.Position().XY() - self.Position().XY()).Length();
}

// Sets the scale to (s, 1, depth): s = rightScale when the target is to the right, -rightScale
// when it is to the left; unchanged when both stand at the same x. Which sign faces right
// depends on how the enemy's sprite is drawn.
inline void Face(engine::GameObject& self, engine::Vec3 target, float rightScale, float depth = 0) {
  const float x = self.Position().x;
  if (target.x > x)
    self.SetLocalScale({rightScale, 1, depth});
  else if (target.x < x)
    self.SetLocalScale({-rightScale, 1, depth});
}

// A straight step toward the point of at most maxDistance, vertical part included; the
// depth coordinate becomes 0.
inline void StepToward(engine::GameObject& self, engine::Vec3 target, float maxDistance) {
  engine::Vec3 from{self.Position().XY(), 0};
  self.SetPosition(engine::MoveTowards(from, {target.XY(), 0}, maxDistance));
}

}  // namespace game::chase
