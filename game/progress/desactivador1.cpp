/*
 * Switches off whatever enters its trigger and, for the player, brings up the game-over panel.
 */
#include "game/progress/desactivador1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void desactivador1::Describe(engine::ClassBuilder<desactivador1>& c) {
  c.Field("_gameOver", &desactivador1::_gameOver);
}

void desactivador1::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& fallen = other.Owner();
  // The fall is recorded before the panel is enabled, because MotivoDerrota reads the cause in its
  // OnEnabled.
  if (IsPlayer(fallen))
    if (Mortal* vitals = MortalOf(fallen)) vitals->Fall();
  fallen.SetActive(false);
  if (!IsPlayer(fallen)) return;
  if (engine::GameObject* panel = _gameOver.Get()) panel->SetActive(true);
}

}  // namespace game
