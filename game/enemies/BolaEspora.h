#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A spore ball: flies straight along `direction` at `speed` through walls and enemies, hurts
// the player it touches and bursts there; otherwise it is gone after livingTime seconds.
class BolaEspora : public engine::Component {
  ENGINE_CLASS(BolaEspora, engine::Component)

 public:
  int Daño = 1;
  float speed = 2;         // units per second
  engine::Vec2 direction;  // only its direction counts
  float livingTime = 20;
  engine::Ref<engine::SpriteRenderer> _renderer;  // found on the same object when created
  engine::Ref<engine::PhysicsBody> _rigidbody;    // found on the same object when created

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
