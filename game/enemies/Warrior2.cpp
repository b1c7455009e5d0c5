/*
 * Measures the distance to the player, turns to face it and walks in the same frame hook, so the
 * step length is scaled by the frame time. The trigger handlers steer that walk only through
 * speed, which OnFrame reads afresh each time.
 */
#include "game/enemies/Warrior2.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kWalking = engine::Intern("WalkingEscudo");
const engine::NameId kDefensa = engine::Intern("Defensa");
constexpr float kRightScale = -1;  // drawn facing left
constexpr float kSpeedAfterDefending = 0.1f;
}  // namespace

void Warrior2::Describe(engine::ClassBuilder<Warrior2>& c) {
  c.Field("speed", &Warrior2::speed)
      .Field("target", &Warrior2::target)
      .Field("anim", &Warrior2::anim)
      .Field("distance", &Warrior2::distance)
      .Field("range", &Warrior2::range)
      .Check(&Warrior2::CheckData);
}

void Warrior2::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void Warrior2::OnFirstFrame() {
  target = GetScene().FindWithTag(kPlayer);
  anim = GetComponent<engine::Animator>();
}

void Warrior2::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  range = chase::PlaneDistance(Owner(), *player);
  chase::Face(Owner(), player->Position(), kRightScale);
  engine::Animator* animator = anim.Get();
  // While the player touches the trigger area speed is 0, so this branch still sets the walking
  // flag but asks for a step of length 0.
  if (distance > range) {
    if (animator) animator->SetBool(kWalking, true);
    chase::StepToward(Owner(), player->Position(), speed * engine::Time::Delta());
  } else if (distance < range && animator) {
    animator->SetBool(kWalking, false);
  }
}

void Warrior2::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  speed = 0;
  if (engine::Animator* animator = anim.Get()) animator->SetBool(kDefensa, true);
}

void Warrior2::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  if (engine::Animator* animator = anim.Get()) animator->SetBool(kDefensa, false);
  // The speed set by data was overwritten with 0 on entry and is kept nowhere else: a warrior that
  // began at 2 goes to 0, then to 0.1.
  speed = kSpeedAfterDefending;
}

}  // namespace game
