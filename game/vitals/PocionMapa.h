#pragma once

#include "engine/core/DataCheck.h"
#include "engine/physics/PhysicsBody.h"
#include "game/economy/Pickup.h"

namespace game {

// A consumable lying in the level: adds one to a slot of the consumables bar and is remembered
// as collected, so that it is gone from the level for good. `consumible` names the slot as the
// bar counts them: 1 the apple, 2 the lesser potion, 3 the greater potion; a potion lying in
// the level is the lesser potion, so it shows in the bar as the potion it looks like.
class PocionMapa : public Pickup {
  ENGINE_CLASS(PocionMapa, Pickup)
 public:
  engine::Ref<engine::GameObject> burstParticles;
  engine::Ref<engine::GameObject> _Hijo;  // its first child, hidden when taken
  engine::Ref<engine::PhysicsBody> _RB;   // found on the same object when it is created
  int consumible = 1;

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;

 private:
  void Take(engine::GameObject& player) override;
};

}  // namespace game
