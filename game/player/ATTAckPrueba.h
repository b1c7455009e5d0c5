#pragma once

#include "engine/core/Component.h"

namespace game {

// The player's sword hit box: every entry of an "Enemy"-tagged collider is a hit.
class ATTAckPrueba : public engine::Component {
  ENGINE_CLASS(ATTAckPrueba, engine::Component)
 public:
  int Damage = 1;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
