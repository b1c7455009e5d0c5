/*
 * Walks an object through puntosDeMovimiento in a loop. OnPhysicsStep steps toward the point at
 * siguentePunto, while OnFrame advances that index on arrival and has Flip turn the sprite to the
 * new target.
 */
#include "game/dialogue/PatrolNPC.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "game/common/PlaneMotion.h"

namespace game {

void PatrolNPC::Describe(engine::ClassBuilder<PatrolNPC>& c) {
  c.Field("speed", &PatrolNPC::speed)
      .Field("puntosDeMovimiento", &PatrolNPC::puntosDeMovimiento)
      .Field("distanciaMinima", &PatrolNPC::distanciaMinima)
      .Field("siguentePunto", &PatrolNPC::siguentePunto);
}

void PatrolNPC::OnFirstFrame() { _spriteR = GetComponent<engine::SpriteRenderer>(); }

engine::GameObject* PatrolNPC::Current() const {
  // The index is a registered field and may lie outside the list; nullptr then tells the callers
  // to skip their work.
  if (siguentePunto < 0 || siguentePunto >= static_cast<int>(puntosDeMovimiento.size())) return nullptr;
  return puntosDeMovimiento[siguentePunto].Get();
}

void PatrolNPC::OnFrame() {
  const int count = static_cast<int>(puntosDeMovimiento.size());
  if (count == 0) return;
  if (siguentePunto >= count) {
    siguentePunto = 0;
    Flip();
  }
  const engine::GameObject* point = Current();
  if (point && PlaneDistance(Owner().Position(), point->Position()) < distanciaMinima) {
    // The remainder wraps the index: with 3 points, 2 becomes (2 + 1) % 3 = 0. Flip comes after,
    // since it reads the new point.
    siguentePunto = (siguentePunto + 1) % count;
    Flip();
  }
}

void PatrolNPC::Flip() {
  const engine::GameObject* point = Current();
  // A point at the same x counts as not to the right, so flipX is set.
  if (engine::SpriteRenderer* sprite = _spriteR.Get(); sprite && point)
    sprite->flipX = !(point->Position().x > Owner().Position().x);
}

void PatrolNPC::OnPhysicsStep() {
  if (const engine::GameObject* point = Current())
    StepToward(Owner(), point->Position(), speed * engine::Time::Delta());
}

}  // namespace game
