#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A bundle of throwing axes: adds to the axe stock. It leaves no flag, so it is back on
// every visit.
class Hachas : public engine::Component {
  ENGINE_CLASS(Hachas, engine::Component)

 public:
  // Found on the same object before the first frame.
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::PhysicsBody> _RB;
  int ValorHachas = 0;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected_ = false;
};

}  // namespace game
