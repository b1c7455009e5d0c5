#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

// The sleeping skeleton. It lies dormant (collider off, body static) until the player first
// touches it, wakes in two 1 s steps, then faces and chases the player within _distance and
// attacks while the player stays in its trigger area. The first time its life falls to 2 or
// below it collapses and stands up again _revivir seconds later; the second time it stays
// down.
class SkullBasic : public EnemyBehaviour {
  ENGINE_CLASS(SkullBasic, EnemyBehaviour)

 public:
  bool _activado = false;  // awake and fighting
  bool _muerto = false;    // its one revival is used up
  float _speed = 0;
  float _distance = 0;                   // chase radius
  int _revivir = 0;                      // seconds spent lying down when reviving
  engine::Ref<engine::GameObject> Hurt;  // its attack hit box
  engine::Ref<engine::GameObject> _target;
  float _range = 0;                                // distance to the player
  engine::Ref<engine::Animator> _anim;             // found on the same object when created
  engine::Ref<EnemyHealth> _scriptVida;            // found on the same object when created
  engine::Ref<engine::PhysicsBody> _rB;            // found on the same object when created
  engine::Ref<engine::CapsuleCollider> _collider;  // found on the same object when created if not set

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  engine::Sequence Despierta();
  engine::Sequence Revivir();

 private:
  // Called by name from animation events.
  void BodyStatic();
  void BodyDinamic();
  void UpdateRange();

  // A wake-up is under way: the player stepping out and back in meanwhile starts no second
  // one, which would stand the skeleton up again in the middle of a later fall.
  bool waking_ = false;
};

}  // namespace game
