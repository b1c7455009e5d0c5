#include "game/progress/desactivador1.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"

namespace game {

void desactivador1::Describe(engine::ClassBuilder<desactivador1>& c) { c.Field("_gameOver", &desactivador1::_gameOver); }
ENGINE_REGISTER(desactivador1);

void desactivador1::OnTriggerEnter(engine::Collider& other) {
  static const engine::NameId kPlayer = engine::Intern("Player");
  engine::GameObject& fallen = other.Owner();
  fallen.SetActive(false);
  if (!fallen.CompareTag(kPlayer)) return;
  if (engine::GameObject* panel = _gameOver.Get()) panel->SetActive(true);
}

}  // namespace game
