#pragma once

// Small helpers every subsystem of the game uses.

#include "engine/core/GameObject.h"
#include "engine/core/Names.h"

namespace game {

// True for the player character (the object tagged "Player").
inline bool IsPlayer(const engine::GameObject& object) {
  static const engine::NameId kPlayer = engine::Intern("Player");
  return object.CompareTag(kPlayer);
}

// Shows or hides a designer-set object; a reference left empty is skipped.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace game
