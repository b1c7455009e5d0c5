#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A door that drops when the player comes near: 0.5 s after the player enters its area it
// shows its particles and becomes a falling body, 1 s later its sound shows, and 20 s later
// `_pool` (say, an enemy spawner) comes out. Leaving the area takes `_pool` away for good.
class Puertas : public engine::Component {
  ENGINE_CLASS(Puertas, engine::Component)

 public:
  engine::Ref<engine::PhysicsBody> _rb;  // its own, found when created
  engine::Ref<engine::GameObject> _particulas;
  engine::Ref<engine::GameObject> _pool;
  engine::Ref<engine::GameObject> _audio;

  engine::Sequence Particulas();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
