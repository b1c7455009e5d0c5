/*
 * Switches a patrolling enemy between walking and guarding by writing mustPatrol and playing the
 * matching animation state. Both the trigger handlers and the WaitSecond sequence write that flag,
 * so the last writer decides.
 */
#include "game/enemies/WarriorDefensa.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kWalking = engine::Intern("WalkingEscudo");
const engine::NameId kDefending = engine::Intern("Defensa");
const engine::NameId kIdleDefending = engine::Intern("IdleDefensa");
constexpr float kPause = 1.3f;
}  // namespace

void WarriorDefensa::Describe(engine::ClassBuilder<WarriorDefensa>& c) {
  // These members are inherited, not declared in this class.
  c.Field("mustPatrol", &WarriorDefensa::mustPatrol)
      .Field("_rb", &WarriorDefensa::_rb)
      .Field("WalkSpeed", &WarriorDefensa::WalkSpeed)
      .Field("groundCheckPos", &WarriorDefensa::groundCheckPos)
      .Field("groundLayer", &WarriorDefensa::groundLayer)
      .Field("_bodyCollider", &WarriorDefensa::_bodyCollider)
      .Field("_anim", &WarriorDefensa::_anim)
      .Field("mustTurn", &WarriorDefensa::mustTurn)
      .Sequence("WaitSecond", &WarriorDefensa::WaitSecond);
}

void WarriorDefensa::PatrolStep() { Patrol(-1, kWalking); }

void WarriorDefensa::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  // Cleared on each stay call, so if WaitSecond ends while the player is still inside, the next
  // call stops the patrol again.
  mustPatrol = false;
  PlayState(kDefending);
}

void WarriorDefensa::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  mustPatrol = true;
  PlayState(kWalking);
}

engine::Sequence WarriorDefensa::WaitSecond() {
  mustPatrol = false;
  Defensa();
  // The sequence is suspended for 1.3 seconds with mustPatrol false, then resumes below.
  co_await engine::Wait(kPause);
  mustPatrol = true;
}

void WarriorDefensa::Defensa() { PlayState(kIdleDefending); }

}  // namespace game
