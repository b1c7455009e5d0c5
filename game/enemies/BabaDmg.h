#pragma once

#include "engine/physics/Collider.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// A slime puddle: hurts the player who steps in (DañoPrimerGolpe) and every physics step the
// player stays in it (Daño), and dries up 10 s after it appeared.
class BabaDmg : public EnemyBehaviour {
  ENGINE_CLASS(BabaDmg, EnemyBehaviour)

 public:
  float Daño = 0;             // per physics step while the player stays
  float DañoPrimerGolpe = 0;  // when the player steps in

  void CheckData(engine::DataCheck& check) const;
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  static void Hurt(engine::GameObject& player, float amount);
};

}  // namespace game
