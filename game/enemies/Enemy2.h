#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// The prowling wolf: runs at the player within its radius, every frame, and stands idle
// beyond it. It bites through a hit box of its own; touching its trigger area only notes it.
class Enemy2 : public EnemyBehaviour {
  ENGINE_CLASS(Enemy2, EnemyBehaviour)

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
};

}  // namespace game
