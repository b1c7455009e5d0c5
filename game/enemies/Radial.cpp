#include "game/enemies/Radial.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void Radial::Describe(engine::ClassBuilder<Radial>& c) {
  c.Field("Daño", &Radial::Daño).Field("DañoPrimerGolpe", &Radial::DañoPrimerGolpe).Check(&Radial::CheckData);
}

void Radial::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Collider>(); }

// A zone set to do no harm sends nothing: a hit of 0 would still flash the player as hurt.
void Radial::Hurt(engine::GameObject& player, float amount) {
  if (amount != 0) player.SendMessageUpwards(kAddDamage, engine::Value(amount));
}

void Radial::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) Hurt(other.Owner(), DañoPrimerGolpe);
}

void Radial::OnTriggerStay(engine::Collider& other) {
  if (IsPlayer(other.Owner())) Hurt(other.Owner(), Daño);
}

}  // namespace game
