/*
 * Moves its own body by giving it a new velocity at each physics step, and shows particles and
 * sound in its first frame. OnCreated has to find the body first, as a step without one does
 * nothing.
 */
#include "game/world/PuzzleCastillo1.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/Shared.h"

namespace game {

void PuzzleCastillo1::Describe(engine::ClassBuilder<PuzzleCastillo1>& c) {
  c.Field("speed", &PuzzleCastillo1::speed)
      .Field("_rb", &PuzzleCastillo1::_rb)
      .Field("_particle", &PuzzleCastillo1::_particle)
      .Field("sonido", &PuzzleCastillo1::sonido)
      .Check(&PuzzleCastillo1::CheckData);
}

void PuzzleCastillo1::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::PhysicsBody>();
  check.Required(_particle, "_particle");
  check.Required(sonido, "sonido");
}

void PuzzleCastillo1::OnCreated() { _rb = GetComponent<engine::PhysicsBody>(); }

void PuzzleCastillo1::OnFirstFrame() {
  SetActive(_particle, true);
  SetActive(sonido, true);
}

// Set at each step so that gravity or a collision cannot change it for long.
void PuzzleCastillo1::OnPhysicsStep() {
  if (engine::PhysicsBody* body = _rb.Get()) body->SetVelocity({0, speed});
}

}  // namespace game
