#include "game/enemies/Radial.h"

#include "engine/core/ClassBuilder.h"
#include "game/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void Radial::Describe(engine::ClassBuilder<Radial>& c) {
  c.Field("Daño", &Radial::Daño).Field("DañoPrimerGolpe", &Radial::DañoPrimerGolpe);
}
ENGINE_REGISTER(Radial);

void Radial::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(DañoPrimerGolpe));
}

void Radial::OnTriggerStay(engine::Collider& other) {
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
}

}  // namespace game
