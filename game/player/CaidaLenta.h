#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A slow-fall zone: while the player stays inside, a body's velocity is held at a fixed value.
class CaidaLenta : public engine::Component {
  ENGINE_CLASS(CaidaLenta, engine::Component)
 public:
  engine::Vec2 _velocidad;
  engine::Ref<engine::PhysicsBody> _rb;

  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
