/*
 * Slows the game when the player enters the area, shows the tutorial panels and gives time back
 * when VolverTiempo is called. SlowTime and RestoreTime both receive the time scale and physics
 * step saved in OnCreated.
 */
#include "game/dialogue/Tutorial.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void Tutorial::Describe(engine::ClassBuilder<Tutorial>& c) {
  c.Field("_padre", &Tutorial::_padre)
      .Field("_fondo", &Tutorial::_fondo)
      .Field("_boton", &Tutorial::_boton)
      .Field("_velocidad", &Tutorial::_velocidad)
      .State("_backUpScaleTime", &Tutorial::_backUpScaleTime)
      .State("_backUpScaleFixed", &Tutorial::_backUpScaleFixed)
      .Method<&Tutorial::VolverTiempo>("VolverTiempo")
      .Sequence("activarTuto", &Tutorial::activarTuto);
}

void Tutorial::OnCreated() {
  // Saved at creation rather than on entry, so entering again while time is slowed does not
  // replace them with the slowed values.
  _backUpScaleTime = engine::Time::Scale();
  _backUpScaleFixed = engine::Time::PhysicsStep();
}

void Tutorial::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SlowTime(_velocidad, _backUpScaleTime, _backUpScaleFixed);
  // A repeated entry restarts the panel sequence instead of running two side by side.
  StopAllSequences();
  StartSequence(activarTuto());
}

engine::Sequence Tutorial::activarTuto() {
  SetActive(_padre, true);
  SetActive(_fondo, true);
  // Real time is needed here: with _velocidad at 0 a wait in game time would not end, and the
  // resume button would not appear.
  co_await engine::WaitReal(0.8f);
  SetActive(_boton, true);
}

void Tutorial::VolverTiempo() {
  RestoreTime(_backUpScaleTime, _backUpScaleFixed);
  GetScene().Destroy(&Owner());
}

}  // namespace game
