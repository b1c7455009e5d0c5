#pragma once

// Small helpers every subsystem of the game uses.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Names.h"
#include "engine/core/Time.h"

namespace game {

// True for the player character (the object tagged "Player").
inline bool IsPlayer(const engine::GameObject& object) {
  static const engine::NameId kPlayer = engine::Intern("Player");
  return object.CompareTag(kPlayer);
}

// How a character died; None while it lives.
enum class DeathCause { None, Hit, Drowned, Fell };

// What other subsystems may ask of a character's vitals without depending on them: a dead
// player takes no input and picks nothing up until the level is loaded again.
class Mortal {
 public:
  virtual DeathCause Death() const = 0;
  // Something took the character out of play (a fall out of the level): it counts as dead.
  virtual void Fall() = 0;
  bool IsDead() const { return Death() != DeathCause::None; }

 protected:
  ~Mortal() = default;
};

// The vitals on a character's object, or nullptr. (Classes that implement Mortal declare it
// with Implements<Mortal>() in their Describe.)
inline Mortal* MortalOf(const engine::GameObject& object) { return object.GetComponent<Mortal>(); }

// A character's vitals looked up once, for per-frame checks: the handle tells whether the
// component still exists, so the kept pointer is never used after it is gone.
class MortalRef {
 public:
  void Find(const engine::GameObject& object) {
    mortal_ = nullptr;
    component_.Reset();
    for (const auto& c : object.Components()) {
      if (auto* m = engine::AsA<Mortal>(*c)) {
        mortal_ = m;
        component_ = c.get();
        return;
      }
    }
  }
  bool IsDead() const { return component_ && mortal_->IsDead(); }

 private:
  engine::Ref<engine::Component> component_;
  Mortal* mortal_ = nullptr;
};

inline bool IsDead(const engine::GameObject& object) {
  const Mortal* m = MortalOf(object);
  return m && m->IsDead();
}

// The player character, while it is alive: what pickups, shops and switches answer to.
inline bool IsLivePlayer(const engine::GameObject& object) { return IsPlayer(object) && !IsDead(object); }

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
