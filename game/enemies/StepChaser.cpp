/*
 * Splits the chase in two: the frame hook measures the distance to the object tagged "Player" and
 * stores a decision, and the physics step acts on it. The flag _moverse and the target reference
 * link the two stages. OnFirstFrame has to find the target first, since both do nothing without
 * it.
 */
#include "game/enemies/StepChaser.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kPutoAtaca = engine::Intern("PutoAtaca");
constexpr float kRightScale = -1;  // drawn facing left
}  // namespace

void StepChaser::Describe(engine::ClassBuilder<StepChaser>& c) { c.Abstract().Check(&StepChaser::CheckData); }

void StepChaser::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void StepChaser::OnFirstFrame() {
  target = GetScene().FindWithTag(kPlayer);
  anim = GetComponent<engine::Animator>();
  _moverse = false;
}

void StepChaser::OnFrame() {
  engine::GameObject* player = target.Get();
  // The flag keeps its last value here, so OnPhysicsStep has to look the target up again itself.
  if (!player) return;
  range = chase::PlaneDistance(Owner(), *player);
  chase::Face(Owner(), player->Position(), kRightScale);
  engine::Animator* animator = anim.Get();
  if (distance > range) {
    if (animator) animator->SetBool(kIdle, false);
    _moverse = true;
  } else if (distance < range) {
    _moverse = false;
    if (animator) animator->SetBool(kIdle, true);
  }
}

void StepChaser::OnPhysicsStep() {
  if (!_moverse) return;
  // A speed of 2 with a physics step of 0.02 seconds asks for 0.04 units.
  if (engine::GameObject* player = target.Get())
    chase::StepToward(Owner(), player->Position(), speed * engine::Time::PhysicsStep());
}

void StepChaser::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::Animator* animator = anim.Get()) animator->SetTrigger(kPutoAtaca);
}

}  // namespace game
