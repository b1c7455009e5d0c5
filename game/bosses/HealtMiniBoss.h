#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The mini-boss's health (150 fills its bar). Receives "AddDamage": each hit is logged,
// flashes the boss red and knocks it back. The first hit that leaves it at 0 kills it: the
// behaviour stops, "DeadEnemy" plays, the game runs slow for 0.3 s of game time, the body is
// thrown away from the player and blinks out, a death sword and up to three drops appear and
// the boss is gone 1.5 s later.
class HealtMiniBoss : public engine::Component {
  ENGINE_CLASS(HealtMiniBoss, engine::Component)
 public:
  engine::Ref<engine::UIImage> barraDeVida;
  engine::Ref<engine::GameObject> _CanvasVida;
  float totalhealth = 0;
  engine::Ref<engine::BoxCollider> _Hurt;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::ParticleEffect> _particulas;
  const engine::ObjectTemplate* PrefabEspadaMuerte = nullptr;
  engine::Ref<engine::GameObject> InstanciadorEspadaMuerte;
  const engine::ObjectTemplate* ItemsDrop = nullptr;
  const engine::ObjectTemplate* ItemsDrop2 = nullptr;
  const engine::ObjectTemplate* ItemsDrop3 = nullptr;
  float ItemDelay = 0;
  float FuerzaX = 0;
  float FuerzaY = 0;
  engine::Ref<engine::PhysicsBody> _MyRB;
  float _velocidad = 0;  // above 0: the wait that gives time back runs in game time
  float _backUpScaleTime = 1;
  float _backUpScaleFixed = 0.02f;

  // The time scale used when `_velocidad` is not above 0 at run time.
  static constexpr float kFallbackVelocidad = 0.1f;

  void AddDamage(int amount);
  void UpdateState(const std::string& state);
  bool IsDead() const { return dead_; }
  void CheckData(engine::DataCheck& check) const;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

  engine::Sequence VisualFeedback();
  engine::Sequence GetDropItem();
  engine::Sequence CamaraLenta();
  engine::Sequence Parpadeo();

 private:
  void Retroceso();
  void Die();
  void ThrowAwayFromPlayer();
  void Drop(const engine::ObjectTemplate* item);
  void Tint(engine::Color color);
  void EndSlowMotion();

  bool dead_ = false;
  bool slowMotion_ = false;  // CamaraLenta has slowed the game and not yet put it back
};

}  // namespace game
