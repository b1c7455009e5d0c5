#pragma once

#include "engine/core/Component.h"

namespace game {

// Moves its object (a trailer camera) at a constant velocity: `direction` × `speed` world
// units per second of game time.
class CamTrailer : public engine::Component {
  ENGINE_CLASS(CamTrailer, engine::Component)

 public:
  engine::Vec2 direction{1, 0};
  float speed = 1;

  void OnFrame() override;
};

}  // namespace game
