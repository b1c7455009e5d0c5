#pragma once

#include "game/economy/Pickup.h"

namespace game {

// A health pickup: heals the player on touch, then switches off and is gone 2 s later.
class Vidas : public Pickup {
  ENGINE_CLASS(Vidas, Pickup)
 public:
  float healthRestoration = 20;
  engine::Ref<engine::GameObject> burstParticles;
  engine::Ref<engine::GameObject> _Hijo;  // its first child, hidden when taken

  void OnCreated() override;

 private:
  void Take(engine::GameObject& player) override;
};

}  // namespace game
