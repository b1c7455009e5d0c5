/*
 * Shifts its object in x and y each frame, scaled by the frame's duration.
 */
#include "game/world/CamTrailer.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"

namespace game {

void CamTrailer::Describe(engine::ClassBuilder<CamTrailer>& c) {
  c.Field("direction", &CamTrailer::direction).Field("speed", &CamTrailer::speed);
}

void CamTrailer::OnFrame() {
  const float dt = engine::Time::Delta();
  const engine::Vec3 at = Owner().Position();
  // The direction is not normalised, so its length counts: {3, 4} at speed 2 moves 10 units per
  // second.
  Owner().SetPosition({at.x + direction.x * dt * speed, at.y + direction.y * dt * speed, at.z});
}

}  // namespace game
