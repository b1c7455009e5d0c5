/*
 * Turns the player's entry into the trigger area into one "AddDamage" message, sent upwards from
 * the touched object, and logs the contact.
 */
#include "game/enemies/EnemyAttack.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void EnemyAttack::Describe(engine::ClassBuilder<EnemyAttack>& c) {
  c.Field("Damage", &EnemyAttack::Damage).Check(&EnemyAttack::CheckData);
}

void EnemyAttack::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Collider>(); }

void EnemyAttack::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& player = other.Owner();
  if (!IsPlayer(player)) return;
  // Sent only on entry, so a player who stays inside must leave and come back to be hurt again.
  player.SendMessageUpwards(kAddDamage, engine::Value(Damage));
  engine::Log::Info("Encontrado Player");
  engine::Log::Info({player.Name(), " Entro en el collider de ", Owner().Name()});
}

}  // namespace game
