/*
 * Sends Daño upwards as AddDamage once per entry of a Player collider; staying inside adds
 * nothing. At 10, full health of 100 lasts ten entries.
 */
#include "game/vitals/Pinchos.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void Pinchos::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(kPlayer)) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
}

void Pinchos::Describe(engine::ClassBuilder<Pinchos>& c) { c.Field("Daño", &Pinchos::Daño); }
// Registered here, not in RegisterVitalsClasses.
ENGINE_REGISTER(Pinchos);

}  // namespace game
