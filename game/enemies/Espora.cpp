/*
 * Splits a spore plant's work between its animator and its launch methods. The player's entry and
 * exit only set animator triggers and create nothing themselves. The launch methods are registered
 * by name and spawn templates into the scene, either the group of four or a single one placed by a
 * marker.
 */
#include "game/enemies/Espora.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kLanzarEspora = engine::Intern("LanzarEspora");
const engine::NameId kIdleEspora = engine::Intern("Idle_Espora");
// The plant's forward axis, for a plant that is not rotated about the screen's axes.
constexpr engine::Vec3 kForward{0, 0, 1};
}  // namespace

void Espora::Describe(engine::ClassBuilder<Espora>& c) {
  c.Field("_esporaX", &Espora::_esporaX)
      .Field("Instanciador", &Espora::Instanciador)
      .Field("_lanzar", &Espora::_lanzar)
      .Field("_lanzar1", &Espora::_lanzar1)
      .Field("_lanzar2", &Espora::_lanzar2)
      .Field("_lanzar3", &Espora::_lanzar3)
      .Field("_anim", &Espora::_anim)
      .Method<&Espora::LanzarEsporas>("LanzarEsporas")
      .Method<&Espora::LanzarEsporaSola>("LanzarEsporaSola")
      .Check(&Espora::CheckData);
}

void Espora::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void Espora::OnCreated() { _anim = GetComponent<engine::Animator>(); }

void Espora::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(kLanzarEspora);
}

void Espora::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(kIdleEspora);
}

void Espora::LanzarEsporas() {
  // One unit along z changes depth only; x and y stay the plant's. All the spores start at this
  // one point, so what sets them apart must come from their templates.
  const engine::Vec3 at = Owner().Position() + kForward;
  // Empty slots are skipped, so a plant may throw fewer than four.
  for (const engine::ObjectTemplate* spore : {_lanzar, _lanzar1, _lanzar2, _lanzar3})
    if (spore) engine::Instantiate(GetScene(), *spore, at, 0);
}

void Espora::LanzarEsporaSola() {
  if (!_esporaX) return;
  engine::Vec3 at = Owner().Position();
  // The marker's local offset is added as it is, without the plant's scale or rotation: plant (10,
  // 2, 0) and marker (0.5, 1, 0) give (10.5, 3, 0). Without a marker the spore starts at the plant
  // itself.
  if (engine::GameObject* marker = Instanciador.Get()) at = at + marker->LocalPosition();
  engine::Instantiate(GetScene(), *_esporaX, at, 0);
}

}  // namespace game
