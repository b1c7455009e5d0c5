/*
 * Moves its object along x at a constant _speed, with _direccion giving the sign, and on the first
 * frame schedules its destruction 20 s later.
 */
#include "game/dialogue/NpcRun1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void NpcRun1::Describe(engine::ClassBuilder<NpcRun1>& c) {
  c.Field("_direccion", &NpcRun1::_direccion).Field("_speed", &NpcRun1::_speed);
}

void NpcRun1::OnFirstFrame() { GetScene().Destroy(&Owner(), 20); }

void NpcRun1::OnPhysicsStep() {
  engine::Vec3 p = Owner().Position();
  p.x += _speed * static_cast<float>(_direccion) * engine::Time::Delta();
  Owner().SetPosition(p);
}

}  // namespace game
