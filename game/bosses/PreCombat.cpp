/*
 * Measures the distance to the player on every frame and wakes the boss once it falls below
 * `distance`. Waking changes the body, capsule and sprite directly and starts a sequence for the
 * wall, with `awake_` keeping the one-time part from running twice. The fight itself is a separate
 * step, reached from the trigger or from an animation event, which hands control from this
 * component to `MiniBoss`.
 */
#include "game/bosses/PreCombat.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"
#include "game/bosses/MiniBoss.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kIdle = engine::Intern("Idle");
constexpr float kExclamationTime = 1;
constexpr float kWallTime = 3;

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return (a.XY() - b.XY()).Length(); }
}  // namespace

void PreCombat::OnFirstFrame() {
  // These lookups overwrite whatever the data put into the same fields, so from here on the scene
  // search decides which components the fight switches on and off.
  _activarScript = GetScene().FindComponent<MiniBoss>();
  _desactivarScript = GetScene().FindComponent<PreCombat>();
  target = GetScene().FindWithTag(kPlayer);
  if (target) range = PlanarDistance(Owner().Position(), target->Position());
  anim = GetComponent<engine::Animator>();
  _render = GetComponent<engine::SpriteRenderer>();
  _capsula = GetComponent<engine::CapsuleCollider>();
  _rbSbirro = GetComponent<engine::PhysicsBody>();
  // The body is frozen only after its reference has been fetched; `WakeUp` undoes both this and
  // the disabled capsule.
  if (_rbSbirro) _rbSbirro->SetType(engine::PhysicsBody::BodyType::Static);
  if (_capsula) _capsula->SetEnabled(false);
}

void PreCombat::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  range = PlanarDistance(Owner().Position(), player->Position());
  // Both comparisons are strict, so at exactly `distance` neither runs. With `distance` 5, a range
  // of 4.9 wakes the boss, 5.1 sets the idle flag and 5 changes nothing.
  if (range < distance) WakeUp();
  if (range > distance && anim) anim->SetBool(kIdle, true);
}

// Repeated on every frame the player is that close; what it starts happens once, timed from
// the first of those frames.
void PreCombat::WakeUp() {
  // The type is written only when it differs, because this line is reached again on each frame the
  // player stays close.
  if (_rbSbirro && _rbSbirro->Type() != engine::PhysicsBody::BodyType::Dynamic)
    _rbSbirro->SetType(engine::PhysicsBody::BodyType::Dynamic);
  if (_capsula) _capsula->SetEnabled(true);
  if (_render) _render->SetFlipX(true);
  // Everything above may safely repeat; everything below must happen once, or each frame would
  // start another wall timer and schedule the mark's removal again.
  if (awake_) return;
  awake_ = true;
  StartSequence(WaitSecond2());
  if (engine::GameObject* mark = _exclamación.Get()) {
    mark->SetActive(true);
    GetScene().Destroy(mark, kExclamationTime);
  }
}

engine::Sequence PreCombat::WaitSecond2() {
  co_await engine::Wait(kWallTime);
  SetActive(_muroParaPlayer, false);
}

void PreCombat::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  EmpezarCombate();
}

// The touch and the animation event start the same fight: without its hurt area the boss
// could not be hurt, and without the bounds the camera would leave it behind.
void PreCombat::EmpezarCombate() {
  // Each call sets a fixed state instead of toggling it, so a touch followed by the animation
  // event leaves the same result as either alone.
  if (_activarScript) _activarScript->SetEnabled(true);
  SetActive(_activarCamaraConfiner, true);
  SetActive(_hurtCollider, true);
  if (_desactivarScript) _desactivarScript->SetEnabled(false);
}

void PreCombat::Describe(engine::ClassBuilder<PreCombat>& c) {
  c.Field("range", &PreCombat::range)
      .Field("anim", &PreCombat::anim)
      .Field("_capsula", &PreCombat::_capsula)
      .Field("_rbSbirro", &PreCombat::_rbSbirro)
      .Field("_render", &PreCombat::_render)
      .Field("_hurtCollider", &PreCombat::_hurtCollider)
      .Field("target", &PreCombat::target)
      .Field("distance", &PreCombat::distance)
      .Field("_activarScript", &PreCombat::_activarScript)
      .Field("_desactivarScript", &PreCombat::_desactivarScript)
      .Field("_exclamación", &PreCombat::_exclamación)
      .Field("_botones", &PreCombat::_botones)
      .Field("_muroParaPlayer", &PreCombat::_muroParaPlayer)
      .Field("_activarCamaraConfiner", &PreCombat::_activarCamaraConfiner)
      .Method<&PreCombat::EmpezarCombate>("EmpezarCombate")
      .Sequence("WaitSecond2", &PreCombat::WaitSecond2)
      .Check(&PreCombat::CheckData);
}

void PreCombat::CheckData(engine::DataCheck& check) const {
  check.Required(_hurtCollider, "_hurtCollider");
  check.Required(_activarCamaraConfiner, "_activarCamaraConfiner");
  check.NeedsOwn<engine::PhysicsBody>();
  check.NeedsOwn<engine::CapsuleCollider>();
  check.NeedsOwn<MiniBoss>();
}

}  // namespace game
