/*
 * Carries a checkpoint position through the store: ReachedCheckPoint writes it, and OnFirstFrame
 * moves the owner there when the level starts again.
 */
#include "game/progress/PlayerRespawn.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/common/SavedProgress.h"

namespace game {

void PlayerRespawn::Describe(engine::ClassBuilder<PlayerRespawn>&) {}

void PlayerRespawn::ReachedCheckPoint(float x, float y) {
  engine::Store& store = engine::Store::Get();
  store.SetFloat(SavedProgress::kCheckPointX, x);
  store.SetFloat(SavedProgress::kCheckPointY, y);
}

void PlayerRespawn::OnFirstFrame() {
  const engine::Store& store = engine::Store::Get();
  float x = store.GetFloat(SavedProgress::kCheckPointX);
  // X alone decides: a stored (0.5, 0) moves the player, (0, 5) does not.
  if (x == 0) return;
  Owner().SetPosition({x, store.GetFloat(SavedProgress::kCheckPointY), 0});
}

}  // namespace game
