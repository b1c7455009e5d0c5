#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// The chasing shield warrior: walks at the player within its radius, every frame; raises its
// shield and stops when the player touches its trigger area. When the player steps out it
// lowers the shield and from then on creeps at 0.1 units per second.
class Warrior2 : public EnemyBehaviour {
  ENGINE_CLASS(Warrior2, EnemyBehaviour)

 public:
  float speed = 0;
  engine::Ref<engine::GameObject> target;  // the player, found before the first frame
  engine::Ref<engine::Animator> anim;      // found on the same object before the first frame
  float distance = 0;                      // chase radius
  float range = 0;                         // distance to the player

  void CheckData(engine::DataCheck& check) const;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
