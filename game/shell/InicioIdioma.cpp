/*
 * Holds the game under the image on the first frame unless the store already has 1 under
 * ImageShownKey; BotonIdioma stores that 1 and gives time back.
 */
#include "game/shell/InicioIdioma.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/platform/Store.h"
#include "game/common/Shared.h"

namespace game {

void InicioIdioma::Describe(engine::ClassBuilder<InicioIdioma>& c) {
  c.Field("image", &InicioIdioma::image)
      .Field("_velocidad", &InicioIdioma::_velocidad)
      .State("_backUpScaleTime", &InicioIdioma::_backUpScaleTime)
      .State("_backUpScaleFixed", &InicioIdioma::_backUpScaleFixed)
      .Method<&InicioIdioma::BotonIdioma>("BotonIdioma");
}

void InicioIdioma::OnCreated() {
  // Read before OnFirstFrame slows anything, so BotonIdioma restores the scale and physics step
  // found at creation.
  _backUpScaleTime = engine::Time::Scale();
  _backUpScaleFixed = engine::Time::PhysicsStep();
}

void InicioIdioma::OnFirstFrame() {
  // A key never written reads as 0, which counts as not answered yet.
  if (engine::Store::Get().GetInt(ImageShownKey, 0) == 1) {
    SetActive(image, false);
    return;
  }
  SetActive(image, true);
  SlowTime(_velocidad, _backUpScaleTime, _backUpScaleFixed);
}

void InicioIdioma::BotonIdioma() {
  engine::Store::Get().SetInt(ImageShownKey, 1);
  engine::Store::Get().Save();
  RestoreTime(_backUpScaleTime, _backUpScaleFixed);
}

}  // namespace game
