/*
 * Waits 0.1 s after the player's touch, then hands the scene change to LevelExit.
 */
#include "game/world/FINlevel1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/world/LevelExit.h"

namespace game {

void FINlevel1::Describe(engine::ClassBuilder<FINlevel1>& c) {
  c.Field("numeroDeEscena", &FINlevel1::numeroDeEscena).Method<&FINlevel1::CambioDeEscena>("CambioDeEscena");
}

void FINlevel1::OnTriggerEnter(engine::Collider& other) {
  // The name must match the one registered in Describe. While a call is pending, another touch
  // does not queue a second one.
  if (IsPlayer(other.Owner()) && !IsInvoking("CambioDeEscena")) Invoke("CambioDeEscena", 0.1f);
}

void FINlevel1::CambioDeEscena() { LevelExit::GoTo(numeroDeEscena, *this, false); }

}  // namespace game
