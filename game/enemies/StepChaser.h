#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// What the goblin guard and the wolf share: each frame it faces the player and decides
// whether to chase (the player strictly within `distance`) or stand idle (strictly beyond;
// at the radius it keeps its last decision); while chasing it walks at the player in the
// physics steps. The player touching its trigger area sets "PutoAtaca".
class StepChaser : public EnemyBehaviour {
  ENGINE_CLASS(StepChaser, EnemyBehaviour)

 public:
  float speed = 0;
  engine::Ref<engine::GameObject> target;  // the player, found before the first frame
  engine::Ref<engine::Animator> anim;      // found on the same object before the first frame
  float distance = 0;                      // chase radius
  bool _moverse = false;                   // walk in the next physics steps
  float range = 0;                         // distance to the player

  void CheckData(engine::DataCheck& check) const;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
