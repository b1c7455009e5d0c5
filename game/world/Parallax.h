#pragma once

#include "engine/core/Component.h"

namespace game {

// A background layer pinned to a fraction of the camera's position, every physics step (so it
// stands still while the game is paused). With `_lockY` the layer keeps its own height.
class Parallax : public engine::Component {
  ENGINE_CLASS(Parallax, engine::Component)

 public:
  float _velocidadParallax = 0;
  engine::Ref<engine::GameObject> _camara;  // optional: without it the layer stays put
  bool _lockY = false;

  void OnPhysicsStep() override;
};

}  // namespace game
