/*
 * Turns a horizontal step by the object's own rotation before adding it to the position, so a
 * tilted object drifts along its tilt and keeps its z.
 */
#include "game/world/MoveNubes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"

namespace game {

void MoveNubes::Describe(engine::ClassBuilder<MoveNubes>& c) { c.Field("_velocidad", &MoveNubes::_velocidad); }

void MoveNubes::OnPhysicsStep() {
  engine::GameObject& clouds = Owner();
  const engine::Vec2 step = engine::Rotate({_velocidad * engine::Time::Delta(), 0}, clouds.Rotation());
  const engine::Vec3 at = clouds.Position();
  clouds.SetPosition({at.x + step.x, at.y + step.y, at.z});
}

}  // namespace game
