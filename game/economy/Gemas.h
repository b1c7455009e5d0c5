#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "game/economy/Pickup.h"

namespace game {

// A gem: like a coin, for the gem counter; its body keeps simulating for its last 2 s.
class Gemas : public Pickup {
  ENGINE_CLASS(Gemas, Pickup)

 public:
  int ValorGemas = 1;
  // Found on the same object when it is created.
  engine::Ref<engine::PhysicsBody> _RB;
  engine::Ref<engine::ParticleEffect> _particulas;

  void OnCreated() override;

 private:
  void Take(engine::GameObject& player) override;
};

}  // namespace game
