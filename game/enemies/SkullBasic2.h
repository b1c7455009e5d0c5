#pragma once

#include "engine/anim/Animator.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// The awake skeleton: faces the player, walks at it within _distance (at the radius too) and
// attacks while the player is in its trigger area.
class SkullBasic2 : public EnemyBehaviour {
  ENGINE_CLASS(SkullBasic2, EnemyBehaviour)

 public:
  float _speed = 0;
  float _distance = 0;  // chase radius
  engine::Ref<engine::GameObject> _target;
  float _range = 0;                     // distance to the player
  engine::Ref<engine::Animator> _anim;  // found on the same object when created

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Attack(engine::Collider& other);
  void UpdateRange();
};

}  // namespace game
