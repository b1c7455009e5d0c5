#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A consumable lying in the level: adds one apple to the consumables and is remembered as
// collected, so that it is gone from the level for good.
class PocionMapa : public engine::Component {
  ENGINE_CLASS(PocionMapa, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> burstParticles;
  engine::Ref<engine::GameObject> _Hijo;
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::PhysicsBody> _RB;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
