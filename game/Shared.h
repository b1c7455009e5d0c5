#pragma once

// Small helpers every subsystem of the game uses.

#include "engine/core/GameObject.h"
#include "engine/core/Names.h"
#include "engine/core/Time.h"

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

// For the writers of the global time scale and physics step length (pauses, slow motion):
// they save both when created and put them back when done. A scale saved while something
// else had the game stopped comes back as 1, and no step of 0 or less is ever written:
// either would leave the game frozen for good.
//
// Runs the game at `timeScale`, with the saved physics step shortened by the saved scale.
inline void SlowTime(float timeScale, float savedScale, float savedStep) {
  engine::Time::SetScale(timeScale);
  if (savedStep * savedScale > 0) engine::Time::SetPhysicsStep(savedStep * savedScale);
}
inline void RestoreTime(float savedScale, float savedStep) {
  engine::Time::SetScale(savedScale > 0 ? savedScale : 1);
  if (savedStep > 0) engine::Time::SetPhysicsStep(savedStep);
}

}  // namespace game
