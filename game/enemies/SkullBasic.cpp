/*
 * Runs the skeleton's cycle of sleep, waking, fight, collapse and single revival. Two flags steer
 * it: _activado gates chasing, facing and attacking, and _muerto records that the revival has been
 * spent. The trigger starts Despierta and low life starts Revivir; these two sequences switch the
 * animator, the body and the hit box over time. The frame step measures the distance that the
 * physics step then uses to move or idle.
 */
#include "game/enemies/SkullBasic.h"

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
const engine::NameId kActivar = engine::Intern("Activar");
const engine::NameId kAttack = engine::Intern("Attack");
constexpr float kWakeStep = 1;
constexpr float kCollapse = 0.8f;
// Compared with EnemyHealth's totalhealth: a fall from 3 to 2 already causes the collapse.
constexpr float kReviveAtOrBelow = 2;
}  // namespace

void SkullBasic::Describe(engine::ClassBuilder<SkullBasic>& c) {
  c.State("_activado", &SkullBasic::_activado)
      .State("_muerto", &SkullBasic::_muerto)
      .Field("_speed", &SkullBasic::_speed)
      .Field("_distance", &SkullBasic::_distance)
      .Field("_revivir", &SkullBasic::_revivir)
      .Field("Hurt", &SkullBasic::Hurt)
      .Field("_target", &SkullBasic::_target)
      .Field("_range", &SkullBasic::_range)
      .Field("_anim", &SkullBasic::_anim)
      .Field("_scriptVida", &SkullBasic::_scriptVida)
      .Field("_rB", &SkullBasic::_rB)
      .Field("_collider", &SkullBasic::_collider)
      .Method<&SkullBasic::BodyStatic>("BodyStatic")
      .Method<&SkullBasic::BodyDinamic>("BodyDinamic")
      .Sequence("Despierta", &SkullBasic::Despierta)
      .Sequence("Revivir", &SkullBasic::Revivir)
      .Check(&SkullBasic::CheckData);
}

void SkullBasic::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::Animator>();
  check.NeedsOwn<EnemyHealth>();
  check.NeedsOwn<engine::PhysicsBody>();
  check.Required(Hurt, "Hurt");
  // Either an assigned collider or one on the same object will do, matching the fallback in
  // OnCreated.
  if (!_collider && !check.Owner().GetComponent<engine::CapsuleCollider>())
    check.Problem("_collider is not set and its object has no CapsuleCollider");
}

void SkullBasic::OnCreated() {
  _target = GetScene().FindWithTag(kPlayer);
  _anim = GetComponent<engine::Animator>();
  if (!_scriptVida) _scriptVida = GetComponent<EnemyHealth>();
  if (!_rB) _rB = GetComponent<engine::PhysicsBody>();
  if (!_collider) _collider = GetComponent<engine::CapsuleCollider>();
  UpdateRange();
}

void SkullBasic::OnFirstFrame() {
  _activado = false;
  _muerto = false;
  BodyStatic();
}

void SkullBasic::OnFrame() {
  EnemyHealth* life = _scriptVida.Get();
  // _muerto keeps this from starting again on the next frame, while life is still low.
  if (!_muerto && life && life->totalhealth <= kReviveAtOrBelow) {
    SetActive(Hurt, false);
    StartSequence(Revivir());
    _muerto = true;
  }
  if (!_activado) {
    // Repeated every frame while not awake, so the hit box stays off through sleep, waking and
    // collapse.
    SetActive(Hurt, false);
    return;
  }
  UpdateRange();
  if (engine::GameObject* target = _target.Get()) chase::Face(Owner(), target->Position(), 1);
}

void SkullBasic::OnPhysicsStep() {
  if (!_activado) return;
  engine::Animator* anim = _anim.Get();
  // The radius itself counts as inside: _distance 5 and _range 5 still chase.
  if (_range <= _distance) {
    if (anim) anim->SetBool(kIdle, false);
    if (engine::GameObject* target = _target.Get())
      chase::StepToward(Owner(), target->Position(), _speed * engine::Time::PhysicsStep());
  } else if (anim) {
    anim->SetBool(kIdle, true);
  }
}

void SkullBasic::OnTriggerEnter(engine::Collider& other) {
  // _activado is also false during a collapse, so _muerto is tested too; otherwise a touch would
  // wake the skeleton before Revivir had finished.
  if (IsPlayer(other.Owner()) && !_activado && !_muerto && !waking_) StartSequence(Despierta());
}

void SkullBasic::OnTriggerStay(engine::Collider& other) {
  if (!IsPlayer(other.Owner()) || !_activado) return;
  if (engine::Animator* anim = _anim.Get()) anim->Play(kAttack);
}

// The body becomes solid after 1 s, but chasing and hitting begin only after 2 s, which gives the
// player time to back off.
engine::Sequence SkullBasic::Despierta() {
  waking_ = true;
  co_await engine::Wait(kWakeStep);
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(kActivar, true);
  BodyDinamic();
  co_await engine::Wait(kWakeStep);
  _activado = true;
  SetActive(Hurt, true);
  waking_ = false;
}

engine::Sequence SkullBasic::Revivir() {
  _activado = false;
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(kActivar, false);
  // The body stays dynamic for the 0.8 s of the fall and is frozen after it. With _revivir 3 the
  // skeleton stands up 3.8 s after the collapse began.
  co_await engine::Wait(kCollapse);
  BodyStatic();
  co_await engine::Wait(static_cast<float>(_revivir));
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(kActivar, true);
  _activado = true;
  BodyDinamic();
  SetActive(Hurt, true);
}

// Collider and body type change together: a body left dynamic without its collider could fall
// through the floor. BodyDinamic restores the collider first for the same reason.
void SkullBasic::BodyStatic() {
  if (engine::CapsuleCollider* collider = _collider.Get()) collider->SetEnabled(false);
  if (engine::PhysicsBody* body = _rB.Get()) body->SetType(engine::PhysicsBody::BodyType::Static);
}

void SkullBasic::BodyDinamic() {
  if (engine::CapsuleCollider* collider = _collider.Get()) collider->SetEnabled(true);
  if (engine::PhysicsBody* body = _rB.Get()) body->SetType(engine::PhysicsBody::BodyType::Dynamic);
}

void SkullBasic::UpdateRange() {
  // Without a target _range keeps its last value, 0 at the start; OnPhysicsStep checks the target
  // again before moving.
  if (engine::GameObject* target = _target.Get()) _range = chase::PlaneDistance(Owner(), *target);
}

}  // namespace game
