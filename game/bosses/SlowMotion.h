#pragma once

#include "engine/core/Component.h"

namespace game {

// Slows (or, with `_velocidad` 0, stops) the whole game: when the player enters its trigger
// area, or on `PararTiempo`; `VolverTiempo` puts back the time scale and physics step saved
// when the component was created. Nothing restores time by itself.
class SlowMotion : public engine::Component {
  ENGINE_CLASS(SlowMotion, engine::Component)
 public:
  engine::Ref<engine::GameObject> _Pause;
  float _velocidad = 0;
  float _backUpScaleTime = 1;
  float _backUpScaleFixed = 0.02f;

  void PararTiempo();
  void VolverTiempo();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
