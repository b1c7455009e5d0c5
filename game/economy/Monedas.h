#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A coin: the player touching it adds its value to the coins, it vanishes with a sound and a
// sparkle, is flagged as collected under its own name, and goes 2 s later.
class Monedas : public engine::Component {
  ENGINE_CLASS(Monedas, engine::Component)

 public:
  int ValorMonedas = 1;
  // Found on the same object when it is created.
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::PhysicsBody> _RB;
  engine::Ref<engine::ParticleEffect> _particulas;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected_ = false;  // two colliders of the player entering in one step take it once
};

}  // namespace game
