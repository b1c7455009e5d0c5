#pragma once

#include "engine/core/Component.h"

namespace game {

// A tutorial area: when the player reaches it the game slows to `_velocidad` (0 stops it), the
// tutorial panel shows and, 0.8 s of real time later, the button that resumes play. Resuming
// gives time back and removes the area; its panels are its children, so they go with it.
class Tutorial : public engine::Component {
  ENGINE_CLASS(Tutorial, engine::Component)

 public:
  engine::Ref<engine::GameObject> _padre;
  engine::Ref<engine::GameObject> _fondo;
  engine::Ref<engine::GameObject> _boton;
  float _velocidad = 0;
  float _backUpScaleTime = 1;
  float _backUpScaleFixed = 0;

  void VolverTiempo();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence activarTuto();
};

}  // namespace game
