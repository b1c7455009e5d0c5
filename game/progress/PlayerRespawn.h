#pragma once

#include "engine/core/Component.h"

namespace game {

// On the player: starts the level at the last checkpoint the player touched.
class PlayerRespawn : public engine::Component {
  ENGINE_CLASS(PlayerRespawn, engine::Component)

 public:
  // Stores the checkpoint position; an X of exactly 0 means "no checkpoint".
  void ReachedCheckPoint(float x, float y);

  void OnFirstFrame() override;
};

}  // namespace game
