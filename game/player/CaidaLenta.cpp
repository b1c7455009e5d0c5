/*
 * Overwrites the velocity of the body in _rb, which comes from data and not from the collider that
 * entered.
 */
#include "game/player/CaidaLenta.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
}  // namespace

void CaidaLenta::OnTriggerStay(engine::Collider& other) {
  if (!other.Owner().CompareTag(kPlayer)) return;
  engine::Log::Info("Gordo");
  // Both components are replaced, so sideways speed is overwritten as well.
  if (_rb) _rb->SetVelocity(_velocidad);
}

void CaidaLenta::Describe(engine::ClassBuilder<CaidaLenta>& c) {
  c.Field("_velocidad", &CaidaLenta::_velocidad).Field("_rb", &CaidaLenta::_rb);
}

}  // namespace game
