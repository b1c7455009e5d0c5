/*
 * Drives a skeleton that is active from its first frame, with no sleep, revival or life handling
 * here. Each frame measures the distance to the player and turns to face them; each physics step
 * uses that stored distance to choose between walking and idling. Trigger contact plays the attack
 * regardless of the distance.
 */
#include "game/enemies/SkullBasic2.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kIdle = engine::Intern("Idle");
const engine::NameId kActivar = engine::Intern("Activar");
const engine::NameId kAttack = engine::Intern("Attack");
}  // namespace

void SkullBasic2::Describe(engine::ClassBuilder<SkullBasic2>& c) {
  c.Field("_speed", &SkullBasic2::_speed)
      .Field("_distance", &SkullBasic2::_distance)
      .Field("_target", &SkullBasic2::_target)
      .Field("_range", &SkullBasic2::_range)
      .Field("_anim", &SkullBasic2::_anim)
      .Check(&SkullBasic2::CheckData);
}

void SkullBasic2::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

// The target is looked up once, here; a player object created later is not picked up.
void SkullBasic2::OnCreated() {
  _target = GetScene().FindWithTag(kPlayer);
  _anim = GetComponent<engine::Animator>();
  UpdateRange();
}

void SkullBasic2::OnFirstFrame() {
  // The same animator flag that SkullBasic raises on waking, set here at once.
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(kActivar, true);
}

void SkullBasic2::OnFrame() {
  UpdateRange();
  if (engine::GameObject* target = _target.Get()) chase::Face(Owner(), target->Position(), 1);
}

void SkullBasic2::OnPhysicsStep() {
  engine::Animator* anim = _anim.Get();
  // Movement belongs to the physics step, so the pace does not depend on the frame rate: _speed 2
  // with a 0.02 s step passes 0.04 to StepToward.
  if (_range <= _distance) {
    if (anim) anim->SetBool(kIdle, false);
    if (engine::GameObject* target = _target.Get())
      chase::StepToward(Owner(), target->Position(), _speed * engine::Time::PhysicsStep());
  } else if (anim) {
    anim->SetBool(kIdle, true);
  }
}

// Enter and stay share one handler, so the attack begins on first contact and is asked for again
// while contact lasts.
void SkullBasic2::OnTriggerEnter(engine::Collider& other) { Attack(other); }
void SkullBasic2::OnTriggerStay(engine::Collider& other) { Attack(other); }

void SkullBasic2::Attack(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::Animator* anim = _anim.Get()) anim->Play(kAttack);
}

void SkullBasic2::UpdateRange() {
  // If the target is gone, the last distance is kept.
  if (engine::GameObject* target = _target.Get()) _range = chase::PlaneDistance(Owner(), *target);
}

}  // namespace game
