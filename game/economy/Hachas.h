#pragma once

#include "engine/physics/PhysicsBody.h"
#include "game/economy/Pickup.h"

namespace game {

// A bundle of throwing axes: adds to the axe stock. It leaves no flag, so it is back on
// every visit.
class Hachas : public Pickup {
  ENGINE_CLASS(Hachas, Pickup)

 public:
  // Found on the same object when it is created.
  engine::Ref<engine::PhysicsBody> _RB;
  int ValorHachas = 0;

  void OnCreated() override;

 private:
  void Take(engine::GameObject& player) override;
};

}  // namespace game
