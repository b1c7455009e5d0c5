/*
 * Turns a touched consumable into one unit of stock and then retires the object. Creation caches
 * the child and the body, because taking the pickup later hides the one and stops the other.
 */
#include "game/vitals/PocionMapa.h"

#include <string>

#include "engine/core/ClassBuilder.h"
#include "game/common/SavedProgress.h"
#include "game/common/Shared.h"
#include "game/economy/ScoreTienda.h"

namespace game {

void PocionMapa::CheckData(engine::DataCheck& check) const {
  if (consumible < 1 || consumible > 3)
    check.Problem("consumible must be 1 (apple), 2 (lesser potion) or 3 (greater potion), not " +
                  std::to_string(consumible));
}

// The base class is set up first, then the two references that Take relies on.
void PocionMapa::OnCreated() {
  Pickup::OnCreated();
  _Hijo = Owner().Child(0);
  _RB = GetComponent<engine::PhysicsBody>();
}

void PocionMapa::Take(engine::GameObject&) {
  if (ScoreTienda* stock = ScoreTienda::instance.Get()) {
    // Any value other than 2 or 3 lands in the last branch, so a consumible of 7, which CheckData
    // reports, would still add to slot 1.
    if (consumible == 2) stock->Consumible2(1);
    else if (consumible == 3) stock->Consumible3(1);
    else stock->Consumible1(1);
  }
  StopSimulating(_RB);
  SetActive(_Hijo, false);
  SetActive(burstParticles, true);
  SavedProgress::MarkCollected(Owner());
}

void PocionMapa::Describe(engine::ClassBuilder<PocionMapa>& c) {
  c.Field("burstParticles", &PocionMapa::burstParticles)
      .State("_Hijo", &PocionMapa::_Hijo)
      .State("_RB", &PocionMapa::_RB)
      .Field("consumible", &PocionMapa::consumible)
      .Check(&PocionMapa::CheckData);
}

}  // namespace game
