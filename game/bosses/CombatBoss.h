#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class DialogueTrigger;
class PlayerHealth;

// The teleporting boss. It attacks from where it stands (the attack animation's `Rafaga`
// spawns the burst); when the player runs into it, it vanishes in a flash and reappears
// `teleportDistance` behind the player at the player's height, and attacks again. Once the
// player's health is 50 or less the fight is over: the boss stops being solid, glides to
// `puntoDeDetencion`, and 5 s later its conversation starts; `AbrirPortal` then opens the way on.
class CombatBoss : public engine::Component {
  ENGINE_CLASS(CombatBoss, engine::Component)
 public:
  engine::Ref<engine::GameObject> player;
  float teleportDistance = 1.8f;
  const engine::ObjectTemplate* prefab = nullptr;
  engine::Ref<engine::GameObject> luz;
  engine::Ref<engine::GameObject> _instanciador;
  engine::Ref<PlayerHealth> _vidaPlayer;
  engine::Ref<DialogueTrigger> _trigger;
  engine::Ref<engine::GameObject> _portal;
  engine::Ref<engine::GameObject> _particulas;
  engine::Ref<engine::GameObject> puntoDeDetencion;
  engine::Ref<engine::GameObject> _audio1;
  engine::Ref<engine::GameObject> _audio2;
  engine::Vec2 teleportPosition;
  engine::Vec2 bossPosition;
  engine::Ref<engine::SpriteRenderer> _sprit;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::CircleCollider> _collider;
  bool dialogoActivado = false;
  bool hasMoved = false;
  engine::Ref<engine::PhysicsBody> _rb;

  // The player's health at or below which the fight ends.
  static constexpr float kEndOfFightHealth = 50;

  void Rafaga();
  void AbrirPortal();
  void Move();

  void CheckData(engine::DataCheck& check) const;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence WaitAttack();
  engine::Sequence WaitDialogo();

 private:
  void EndFight();
};

}  // namespace game
