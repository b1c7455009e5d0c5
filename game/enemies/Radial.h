#pragma once

#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// A radial blast: hurts the player who comes into it (DañoPrimerGolpe) and every physics step
// the player stays in it (Daño).
class Radial : public EnemyBehaviour {
  ENGINE_CLASS(Radial, EnemyBehaviour)

 public:
  float Daño = 0;             // per physics step while the player stays
  float DañoPrimerGolpe = 0;  // when the player comes in

  void CheckData(engine::DataCheck& check) const;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  static void Hurt(engine::GameObject& player, float amount);
};

}  // namespace game
