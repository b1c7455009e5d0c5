#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "game/economy/Pickup.h"

namespace game {

// A coin: the player touching it adds its value to the coins, it vanishes with a sound and a
// sparkle, is flagged as collected under its own name, and goes 2 s later.
class Monedas : public Pickup {
  ENGINE_CLASS(Monedas, Pickup)

 public:
  int ValorMonedas = 1;
  // Found on the same object when it is created.
  engine::Ref<engine::PhysicsBody> _RB;
  engine::Ref<engine::ParticleEffect> _particulas;

  void OnCreated() override;

 private:
  void Take(engine::GameObject& player) override;
};

}  // namespace game
