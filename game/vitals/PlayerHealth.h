#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIGraphic.h"
#include "game/common/Shared.h"

namespace game {

// The player's health and oxygen (0..100 each, shown by two bars), hurt and heal feedback,
// death, and the game-over panel two seconds after it. Receives the named messages
// "AddDamage", "Oxigeno", "AddHealth" and "AddOxigeno". Death is final until the level loads
// again, whatever reaches the vitals afterwards: a dead player takes no more orders.
class PlayerHealth : public engine::Component, public Mortal {
  ENGINE_CLASS(PlayerHealth, engine::Component)
 public:
  float totaloxigeno = 100;
  float totalhealth = 100;
  engine::Ref<engine::GameObject> ActivarGameOver;
  engine::Ref<engine::GameObject> DesactivarJosytic;
  engine::Ref<engine::GameObject> DesactivarGameplay;
  engine::Ref<engine::GameObject> DesactivarContadores;
  engine::Ref<engine::GameObject> Consumibles;
  engine::Ref<engine::GameObject> _sangre;
  engine::Ref<engine::UIImage> barraDeVida;
  engine::Ref<engine::UIImage> barraO2;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::PhysicsBody> rb;
  engine::Ref<engine::ParticleEffect> _particulas;
  engine::Ref<engine::AudioSource> _audio;

  void AddDamage(float amount);
  void Oxigeno(float amount);
  void AddHealth(float amount);
  void AddOxigeno(float amount);
  void UpdateState(const std::string& state);

  DeathCause Death() const override { return death_; }
  void Fall() override;

  void OnCreated() override;
  void OnFrame() override;
  void OnLateFrame() override;

  engine::Sequence VisualFeedback();
  engine::Sequence DelaySangre();
  engine::Sequence FeedbackHealing();
  engine::Sequence Espera();

 private:
  void Play(engine::NameId state);
  void FatalSequence(float& vital, DeathCause cause);
  void SwitchOffPlayingInterface();
  void DestroyOneEnemy();
  void Tint(engine::Color color);
  void ShowBlood(bool show);

  DeathCause death_ = DeathCause::None;
};

}  // namespace game
