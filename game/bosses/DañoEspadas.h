#pragma once

#include "engine/core/Component.h"

namespace game {

// A short-lived hit box (a summoned sword, a burst): hurts the player each time the player
// enters it, and is gone `livingTime` seconds of game time after its first frame.
class DañoEspadas : public engine::Component {
  ENGINE_CLASS(DañoEspadas, engine::Component)
 public:
  int Daño = 0;
  float livingTime = 0;

  void CheckData(engine::DataCheck& check) const;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
