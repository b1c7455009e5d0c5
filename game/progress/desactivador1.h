#pragma once

#include "engine/core/Component.h"

namespace game {

// A kill zone: whatever falls in is switched off; when it is the player, the game-over panel
// shows at once.
class desactivador1 : public engine::Component {
  ENGINE_CLASS(desactivador1, engine::Component)

 public:
  engine::Ref<engine::GameObject> _gameOver;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
