/*
 * Looks up the transition's Animator when created, then waits for the player's touch. The touch
 * clears the level's progress, triggers the transition or, without one, leaves through
 * CambiarAEscenaX, and finally destroys the exit object. Every departure goes through
 * LevelExit::GoTo with storing switched on; CambiarAEscenaX and Wait take the index from
 * `_escena`, the other operations use a fixed one.
 */
#include "game/world/PasoDeEscenas.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/common/SavedProgress.h"
#include "game/world/LevelExit.h"

namespace game {
namespace {

constexpr std::string_view kTransitionName = "TransicionEsbirroEscena";

}  // namespace

void PasoDeEscenas::Describe(engine::ClassBuilder<PasoDeEscenas>& c) {
  c.Field("_escena", &PasoDeEscenas::_escena)
      .Field("_delay", &PasoDeEscenas::_delay)
      .Field("_anim", &PasoDeEscenas::_anim)
      .Method<&PasoDeEscenas::CambiarAEscenaX>("CambiarAEscenaX")
      .Method<&PasoDeEscenas::CambiarAEscena2>("CambiarAEscena2")
      .Method<&PasoDeEscenas::CambiarAEscena3>("CambiarAEscena3")
      .Method<&PasoDeEscenas::CambiarAEscena4>("CambiarAEscena4")
      .Method<&PasoDeEscenas::CambiarAEscena5>("CambiarAEscena5")
      .Sequence("Wait", &PasoDeEscenas::Wait);
}

void PasoDeEscenas::OnCreated() {
  // The transition may wait inactive until the exit plays it.
  engine::GameObject* transition = nullptr;
  // The callback returns false once a match is found, which ends the walk at the first object of
  // that name.
  GetScene().VisitAll([&](engine::GameObject& o) {
    if (o.Name() == kTransitionName) transition = &o;
    return transition == nullptr;
  });
  if (transition) _anim = transition->GetComponent<engine::Animator>();
}

void PasoDeEscenas::OnTriggerEnter(engine::Collider& other) {
  static const engine::NameId kSalida = engine::Intern("Salida");
  // The exit is destroyed at the end of its first touch, so another touch that arrives while it is
  // going neither clears the progress nor triggers the transition again.
  if (!IsPlayer(other.Owner()) || Owner().IsBeingDestroyed()) return;
  SavedProgress::ClearLevelProgress();
  if (engine::Animator* transition = _anim.Get()) {
    transition->SetTrigger(kSalida);
  } else {
    // Without its transition the exit must still take the player out of the level.
    engine::Log::Error("PasoDeEscenas on " + Owner().Path() + ": no object named \"" + std::string(kTransitionName) +
                       "\" with an Animator to play the exit; leaving for build index " + std::to_string(_escena) +
                       " at once");
    CambiarAEscenaX();
  }
  GetScene().Destroy(&Owner());
}

void PasoDeEscenas::CambiarAEscenaX() { LevelExit::GoTo(_escena, *this, true); }
void PasoDeEscenas::CambiarAEscena2() { LevelExit::GoTo(2, *this, true); }
void PasoDeEscenas::CambiarAEscena3() { LevelExit::GoTo(3, *this, true); }
void PasoDeEscenas::CambiarAEscena4() { LevelExit::GoTo(4, *this, true); }
void PasoDeEscenas::CambiarAEscena5() { LevelExit::GoTo(5, *this, true); }

engine::Sequence PasoDeEscenas::Wait() {
  // The `engine::` is needed: inside this class a bare Wait would name the member sequence itself.
  co_await engine::Wait(static_cast<float>(_delay));
  LevelExit::GoTo(_escena, *this, true);
}

}  // namespace game
