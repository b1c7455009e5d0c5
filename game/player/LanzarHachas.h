#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

// A thrown axe: damages the first enemy it meets and vanishes a second after its first contact,
// or `lifetime` seconds after the throw when it meets nothing (0 or less: it never expires).
class LanzarHachas : public engine::Component {
  ENGINE_CLASS(LanzarHachas, engine::Component)
 public:
  int Damage = 1;
  float lifetime = 4;
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::CircleCollider> _circleCollider;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
