#include "game/enemies/BabaDmg.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
constexpr float kDriesAfter = 10;
}  // namespace

void BabaDmg::Describe(engine::ClassBuilder<BabaDmg>& c) {
  c.Field("Daño", &BabaDmg::Daño).Field("DañoPrimerGolpe", &BabaDmg::DañoPrimerGolpe);
}
ENGINE_REGISTER(BabaDmg);

void BabaDmg::OnFirstFrame() { GetScene().Destroy(&Owner(), kDriesAfter); }

void BabaDmg::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(DañoPrimerGolpe));
}

void BabaDmg::OnTriggerStay(engine::Collider& other) {
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
}

}  // namespace game
