#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// A treasure chest, opened by hitting it (it takes "AddDamage" like an enemy). Once its life
// is used up it plays "Cofre" and releases its items in waves, one copy of each of its up to
// three templates every ItemDelay seconds, _CantidadItems times. It stays in the scene, open.
class Cofre : public engine::Component {
  ENGINE_CLASS(Cofre, engine::Component)

 public:
  engine::Ref<engine::Animator> _anim;  // found on the same object when created
  const engine::ObjectTemplate* ItemsCofre = nullptr;
  const engine::ObjectTemplate* ItemsCofre2 = nullptr;
  const engine::ObjectTemplate* ItemsCofre3 = nullptr;
  float ItemDelay = 0;      // seconds before the first wave and between waves
  bool itemPicked = false;  // the first wave is out: later deaths release nothing
  int _CantidadItems = 0;   // waves
  int _ContarItems = 0;     // waves released so far
  int totalhealth = 0;
  int health = 0;
  engine::Ref<engine::ParticleEffect> _particulas;
  engine::Ref<engine::SpriteRenderer> _renderer;  // found on the same object when created
  engine::Ref<engine::AudioSource> _Audio;        // found on the same object when created

  void AddDamage(int amount);
  engine::Sequence VisualFeedback();
  engine::Sequence GetChestItem();

  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace game
