/*
 * Turns the time left until the next life into a bar value, refreshed on each frame. A missing
 * reference is logged once at the start, and OnFrame then leaves the bar alone.
 */
#include "game/progress/SliderController.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void SliderController::Describe(engine::ClassBuilder<SliderController>& c) {
  c.Field("vidasConTemporizador", &SliderController::vidasConTemporizador).Field("slider", &SliderController::slider);
}

void SliderController::OnFirstFrame() {
  if (!slider) {
    engine::Log::Error("No se ha asignado el Slider en el Inspector del script SliderController.");
  } else if (!vidasConTemporizador) {
    engine::Log::Error("No se ha asignado el script VidasConTemporizador en el Inspector del script SliderController.");
  }
}

void SliderController::OnFrame() {
  engine::UISlider* bar = slider.Get();
  VidasConTemporizador* lives = vidasConTemporizador.Get();
  if (!bar || !lives) return;
  // With an interval of 3600 and 900 seconds left, the bar is at 1 - 0.25 = 0.75. The clamp
  // matters when the device clock is set back and more than a full interval is left.
  bar->SetValue(std::clamp(1.0f - lives->TiempoRestante() / lives->intervaloVidas, 0.0f, 1.0f));
}

}  // namespace game
