#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UISlider.h"
#include "game/progress/VidasConTemporizador.h"

namespace game {

// A bar of the running life interval: empty when it starts, full when the life is due.
class SliderController : public engine::Component {
  ENGINE_CLASS(SliderController, engine::Component)

 public:
  engine::Ref<VidasConTemporizador> vidasConTemporizador;
  engine::Ref<engine::UISlider> slider;  // range 0..1

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
