#pragma once

#include "engine/core/Component.h"

namespace game {

// Clouds drifting along their own x axis at `_velocidad` world units per second, moved each
// physics step.
class MoveNubes : public engine::Component {
  ENGINE_CLASS(MoveNubes, engine::Component)

 public:
  float _velocidad = 0;

  void OnPhysicsStep() override;
};

}  // namespace game
