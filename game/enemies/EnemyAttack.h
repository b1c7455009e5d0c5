#pragma once

#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// An enemy's weapon or body hit box, or a hazard of the level such as thorns: the player who
// steps into its trigger area takes Damage, once per entry.
class EnemyAttack : public EnemyBehaviour {
  ENGINE_CLASS(EnemyAttack, EnemyBehaviour)

 public:
  float Damage = 0;

  void CheckData(engine::DataCheck& check) const;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
