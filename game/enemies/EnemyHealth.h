#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// The life of an ordinary enemy. Each "AddDamage" takes from it, flashes the sprite red (with
// an optional burst of particles) and knocks the body back; the hit that empties it marks
// the enemy defeated in the store under its own name, plays "DeadEnemy", drops its item
// after ItemDelay and removes the enemy 2 s later. A dead enemy takes no further hits.
class EnemyHealth : public engine::Component {
  ENGINE_CLASS(EnemyHealth, engine::Component)

 public:
  float totalhealth = 0;
  engine::Ref<engine::ParticleEffect> _particulas;
  engine::Ref<engine::SpriteRenderer> _renderer;  // found on the same object when created
  engine::Ref<engine::Animator> _animator;        // found on the same object when created
  const engine::ObjectTemplate* ItemsDrop = nullptr;
  float ItemDelay = 0;
  float FuerzaX = 0;
  float FuerzaY = 2;
  engine::Ref<engine::PhysicsBody> _MyRB;  // found on the same object when created

  void AddDamage(int amount);
  void UpdateState(const std::string& state);
  void Retroceso();
  engine::Sequence VisualFeedback();
  engine::Sequence GetDropItem();

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;

  // "recibido daño en ENEMY, vida actual" and the life left, as every enemy health writes it.
  static void LogLife(float life);

 private:
  bool dead_ = false;
};

}  // namespace game
