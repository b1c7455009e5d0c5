/*
 * Shuts an enemy down by walking its object tree, ending sequences and disabling behaviours;
 * components of other types, such as EnemyHealth, are left running.
 */
#include "game/enemies/EnemyBehaviour.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void EnemyBehaviour::Describe(engine::ClassBuilder<EnemyBehaviour>& c) { c.Abstract(); }

void EnemyBehaviour::StopAll(engine::GameObject& enemy) {
  for (const auto& component : enemy.Components())
    if (auto* behaviour = engine::AsA<EnemyBehaviour>(*component)) {
      behaviour->StopAllSequences();
      behaviour->SetEnabled(false);
    }
  for (engine::GameObject* child : enemy.Children()) StopAll(*child);
}

}  // namespace game
