/*
 * Turns the first trigger entry into a delayed destruction of the whole object, with `crumbling_`
 * as the guard against asking twice. Entries by the player also go through UpdateState, which
 * Describe binds by name as well.
 */
#include "game/world/destroyPlataform.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void destroyPlataform::Describe(engine::ClassBuilder<destroyPlataform>& c) {
  c.Field("_animator", &destroyPlataform::_animator)
      .Method<&destroyPlataform::UpdateState>("UpdateState")
      .Check(&destroyPlataform::CheckData);
}

void destroyPlataform::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void destroyPlataform::OnCreated() { _animator = GetComponent<engine::Animator>(); }

void destroyPlataform::OnTriggerEnter(engine::Collider& other) {
  // Stands before the `crumbling_` test, so the player's touch plays the state even when something
  // else touched first.
  if (IsPlayer(other.Owner())) UpdateState("idle");
  // The first touch decides the moment; later ones would only ask for the same end.
  if (crumbling_) return;
  crumbling_ = true;
  GetScene().Destroy(&Owner(), 2);
}

void destroyPlataform::UpdateState(const std::string& state) {
  if (state.empty()) return;
  if (engine::Animator* animator = _animator.Get()) animator->Play(state);
}

}  // namespace game
