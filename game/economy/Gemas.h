#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A gem: like a coin, for the gem counter; its body keeps simulating for its last 2 s.
class Gemas : public engine::Component {
  ENGINE_CLASS(Gemas, engine::Component)

 public:
  int ValorGemas = 1;
  // Found on the same object when it is created.
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::PhysicsBody> _RB;
  engine::Ref<engine::ParticleEffect> _particulas;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected_ = false;
};

}  // namespace game
