#pragma once

#include "engine/core/Component.h"

namespace game {

// A thorn patch of the level: every time the player steps into it, it hurts.
class Pinchos : public engine::Component {
  ENGINE_CLASS(Pinchos, engine::Component)
 public:
  float Daño = 10;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
