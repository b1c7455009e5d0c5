/*
 * Turns a waiting figure toward the player and, once Mover sets moverse, walks it to
 * puntoDeMovimiento. That flag links the two updates: OnPhysicsStep moves the figure only while it
 * is set, and OnFrame clears it when the figure comes within distanciaMinima of the point.
 * CombateOn ends the figure's part by swapping it for boss2.
 */
#include "game/dialogue/NpcAndar.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/common/PlaneMotion.h"

namespace game {

void NpcAndar::Describe(engine::ClassBuilder<NpcAndar>& c) {
  c.Field("puntoDeMovimiento", &NpcAndar::puntoDeMovimiento)
      .Field("speed", &NpcAndar::speed)
      .Field("distanciaMinima", &NpcAndar::distanciaMinima)
      .Field("moverse", &NpcAndar::moverse)
      .Field("boss2", &NpcAndar::boss2)
      .Field("_musica2", &NpcAndar::_musica2)
      .Field("target", &NpcAndar::target)
      .Method<&NpcAndar::Mover>("Mover")
      .Method<&NpcAndar::CombateOn>("CombateOn");
}

void NpcAndar::OnCreated() {
  static const engine::NameId kPlayer = engine::Intern("Player");
  target = GetScene().FindWithTag(kPlayer);
  _anim = GetComponent<engine::Animator>();
}

void NpcAndar::OnFirstFrame() {
  if (engine::Animator* anim = _anim.Get()) anim->SetBool("Idle", true);
  // Replaces whatever value the registered field was given, so the figure starts out waiting.
  moverse = false;
}

void NpcAndar::OnFrame() {
  const engine::Vec3 own = Owner().Position();
  // Waiting, the figure faces the player (its sprite is drawn facing left).
  if (!moverse)
    if (const engine::GameObject* player = target.Get()) Face(Owner(), player->Position(), -1, 1);
  // This also runs while waiting, so a Mover call made when the figure is already within
  // distanciaMinima is undone on the next frame.
  if (const engine::GameObject* point = puntoDeMovimiento.Get())
    if (PlaneDistance(own, point->Position()) < distanciaMinima) moverse = false;
}

void NpcAndar::OnPhysicsStep() {
  if (!moverse) return;
  if (const engine::GameObject* point = puntoDeMovimiento.Get())
    StepToward(Owner(), point->Position(), speed * engine::Time::Delta());
}

void NpcAndar::Mover() {
  moverse = true;
  if (engine::Animator* anim = _anim.Get()) anim->SetBool("Combat", true);
}

void NpcAndar::CombateOn() {
  // The figure switches itself off at the end, so a repeated call stops here and leaves music and
  // boss alone.
  if (!Owner().ActiveSelf()) return;
  SetActive(_musica2, false);
  SetActive(boss2, true);
  Owner().SetActive(false);
}

}  // namespace game
