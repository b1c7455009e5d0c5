/*
 * Saves the time scale and physics step at creation and uses that pair both to slow the game and
 * to restore it. Because the saved values are not refreshed later, a change made elsewhere after
 * creation is overwritten by `VolverTiempo`.
 */
#include "game/bosses/SlowMotion.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void SlowMotion::OnCreated() {
  _backUpScaleTime = engine::Time::Scale();
  _backUpScaleFixed = engine::Time::PhysicsStep();
}

void SlowMotion::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) PararTiempo();
}

// Works from the saved values, not the current ones, so calling it twice does not shorten the
// physics step twice.
void SlowMotion::PararTiempo() { SlowTime(_velocidad, _backUpScaleTime, _backUpScaleFixed); }

void SlowMotion::VolverTiempo() { RestoreTime(_backUpScaleTime, _backUpScaleFixed); }

void SlowMotion::Describe(engine::ClassBuilder<SlowMotion>& c) {
  c.Field("_Pause", &SlowMotion::_Pause)
      .Field("_velocidad", &SlowMotion::_velocidad)
      .State("_backUpScaleTime", &SlowMotion::_backUpScaleTime)
      .State("_backUpScaleFixed", &SlowMotion::_backUpScaleFixed)
      .Method<&SlowMotion::PararTiempo>("PararTiempo")
      .Method<&SlowMotion::VolverTiempo>("VolverTiempo");
}

}  // namespace game
