#include "game/enemies/BabaDmg.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
constexpr float kDriesAfter = 10;
}  // namespace

void BabaDmg::Describe(engine::ClassBuilder<BabaDmg>& c) {
  c.Field("Daño", &BabaDmg::Daño).Field("DañoPrimerGolpe", &BabaDmg::DañoPrimerGolpe).Check(&BabaDmg::CheckData);
}

void BabaDmg::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Collider>(); }

// A zone set to do no harm sends nothing: a hit of 0 would still flash the player as hurt.
void BabaDmg::Hurt(engine::GameObject& player, float amount) {
  if (amount != 0) player.SendMessageUpwards(kAddDamage, engine::Value(amount));
}

void BabaDmg::OnFirstFrame() { GetScene().Destroy(&Owner(), kDriesAfter); }

void BabaDmg::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) Hurt(other.Owner(), DañoPrimerGolpe);
}

void BabaDmg::OnTriggerStay(engine::Collider& other) {
  if (IsPlayer(other.Owner())) Hurt(other.Owner(), Daño);
}

}  // namespace game
