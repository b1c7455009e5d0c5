#pragma once

#include "engine/core/Component.h"

namespace game {

// Base of everything an enemy does besides taking hits: walking, chasing, shooting, its hit
// boxes and sounds. When an enemy dies its health component stops them all at once, so that
// the body left for the death animation no longer moves, turns, attacks or hurts anyone.
class EnemyBehaviour : public engine::Component {
  ENGINE_CLASS(EnemyBehaviour, engine::Component)

 public:
  // Disables every behaviour on the enemy and its descendants (inactive ones included, such
  // as a hit box waiting for its blow) and ends their timed sequences.
  static void StopAll(engine::GameObject& enemy);
};

}  // namespace game
