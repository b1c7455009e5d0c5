/*
 * Answers a trigger entry by sending "AddDamage" with the Damage value upwards from the touched
 * object, so the receiver may sit on a parent of the collider's object.
 */
#include "game/player/ATTAckPrueba.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kEnemy = engine::Intern("Enemy");
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void ATTAckPrueba::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(kEnemy)) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Damage));
}

void ATTAckPrueba::Describe(engine::ClassBuilder<ATTAckPrueba>& c) { c.Field("Damage", &ATTAckPrueba::Damage); }

}  // namespace game
