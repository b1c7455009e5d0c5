#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A health pickup: heals the player on touch, then switches off and is gone 2 s later.
class Vidas : public engine::Component {
  ENGINE_CLASS(Vidas, engine::Component)
 public:
  float healthRestoration = 20;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> burstParticles;
  engine::Ref<engine::GameObject> _Hijo;
  engine::Ref<engine::AudioSource> _audio;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
