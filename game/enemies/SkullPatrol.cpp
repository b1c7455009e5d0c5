/*
 * Adds a throw to the shared platform walk. PatrolStep feeds the walk each frame; the player
 * entering the trigger starts WaitSecond, which clears mustPatrol to suspend both the walk and the
 * floor probe, throws, and resumes after the pause.
 */
#include "game/enemies/SkullPatrol.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kWalking = engine::Intern("WalkingBABA");
const engine::NameId kAttack = engine::Intern("AtackBABA");
constexpr float kThrowPause = 1.3f;
}  // namespace

void SkullPatrol::Describe(engine::ClassBuilder<SkullPatrol>& c) {
  c.Field("mustPatrol", &SkullPatrol::mustPatrol)
      .Field("_rb", &SkullPatrol::_rb)
      .Field("WalkSpeed", &SkullPatrol::WalkSpeed)
      .Field("groundCheckPos", &SkullPatrol::groundCheckPos)
      .Field("groundLayer", &SkullPatrol::groundLayer)
      .Field("_bodyCollider", &SkullPatrol::_bodyCollider)
      .Field("_anim", &SkullPatrol::_anim)
      .Field("_baba", &SkullPatrol::_baba)
      .Field("Instanciador", &SkullPatrol::Instanciador)
      .Field("mustTurn", &SkullPatrol::mustTurn)
      .Sequence("WaitSecond", &SkullPatrol::WaitSecond)
      .Check(&SkullPatrol::CheckData);
}

void SkullPatrol::CheckData(engine::DataCheck& check) const { check.Required(_baba, "_baba"); }

void SkullPatrol::PatrolStep() { Patrol(1, kWalking); }

void SkullPatrol::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) StartSequence(WaitSecond());
}

engine::Sequence SkullPatrol::WaitSecond() {
  // Cleared before the throw, since a patrol step would replay the walking state over the attack
  // animation.
  mustPatrol = false;
  Lanzarbaba();
  co_await engine::Wait(kThrowPause);
  Flip();
  mustPatrol = true;
}

void SkullPatrol::Lanzarbaba() {
  PlayState(kAttack);
  // Without a template the attack animation still plays, but nothing is thrown.
  if (!_baba) return;
  engine::Vec3 at = Owner().Position();
  // An owner at (10, 2) and a marker offset of (1, 0.5) spawn the blob at (11, 2.5); with no
  // marker it appears at the owner's position.
  if (engine::GameObject* marker = Instanciador.Get()) at = at + marker->LocalPosition();
  engine::Instantiate(GetScene(), *_baba, at, 0);
}

}  // namespace game
