/*
 * Splits a walk between two callbacks: the frame step decides when it is over, the physics step
 * does the moving. They share only the moverse flag, which Mover sets and OnFrame clears within
 * distanciaMinima of the point.
 */
#include "game/dialogue/Anciano.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/PlaneMotion.h"

namespace game {

void Anciano::Describe(engine::ClassBuilder<Anciano>& c) {
  c.Field("puntoDeMovimiento", &Anciano::puntoDeMovimiento)
      .Field("speed", &Anciano::speed)
      .Field("distanciaMinima", &Anciano::distanciaMinima)
      .Field("moverse", &Anciano::moverse)
      .Field("target", &Anciano::target)
      .Method<&Anciano::Mover>("Mover");
}

void Anciano::OnFirstFrame() {
  static const engine::NameId kPlayer = engine::Intern("Player");
  target = GetScene().FindWithTag(kPlayer);
  // A true loaded from data, or set by Mover before the first frame, is dropped here.
  moverse = false;
  _spriteR = GetComponent<engine::SpriteRenderer>();
}

void Anciano::OnFrame() {
  const engine::Vec3 own = Owner().Position();
  // Waiting, the figure faces the player (its sprite is drawn facing left).
  if (!moverse)
    if (const engine::GameObject* player = target.Get()) Face(Owner(), player->Position(), -1, 1);
  if (const engine::GameObject* point = puntoDeMovimiento.Get())
    if (PlaneDistance(own, point->Position()) < distanciaMinima) moverse = false;
}

void Anciano::OnPhysicsStep() {
  if (!moverse) return;
  Owner().SetLocalScale({-1, 1, 1});
  // Without a point the figure stays put, and moverse stays true because OnFrame clears it only
  // near a point.
  if (const engine::GameObject* point = puntoDeMovimiento.Get())
    StepToward(Owner(), point->Position(), speed * engine::Time::Delta());
}

}  // namespace game
