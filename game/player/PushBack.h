#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// Pushes its own body away from every enemy it overlaps, on each physics step of the overlap.
class PushBack : public engine::Component {
  ENGINE_CLASS(PushBack, engine::Component)
 public:
  float fuerza = 1;
  engine::Ref<engine::PhysicsBody> rb;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void PushAwayFrom(engine::Collider& other);
};

}  // namespace game
