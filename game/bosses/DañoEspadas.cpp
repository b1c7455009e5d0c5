/*
 * Schedules its own removal on the first frame and, until then, answers a player's entry with a
 * damage message.
 */
#include "game/bosses/DañoEspadas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void DañoEspadas::OnFirstFrame() { GetScene().Destroy(&Owner(), livingTime); }

void DañoEspadas::OnTriggerEnter(engine::Collider& other) {
  // The message climbs from the object that entered, so a collider on a child of the player still
  // reaches a handler on a parent.
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
}

void DañoEspadas::Describe(engine::ClassBuilder<DañoEspadas>& c) {
  c.Field("Daño", &DañoEspadas::Daño).Field("livingTime", &DañoEspadas::livingTime).Check(&DañoEspadas::CheckData);
}

void DañoEspadas::CheckData(engine::DataCheck& check) const {
  // Written as a negation so that NaN is reported too, along with zero and negative values.
  if (!(livingTime > 0)) check.Problem("livingTime must be above 0, or the hit box is gone before it can hit");
}

}  // namespace game
