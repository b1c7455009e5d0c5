/*
 * Runs a sleeper whose state lives in distance, the radius that each frame compares with the
 * measured range. Inside it the enemy chases; outside it walks home or sleeps, and both of these
 * rewrite distance for the next frame. The trigger callbacks steer the same loop from outside by
 * setting speed to zero and back.
 */
#include "game/enemies/Dormir.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kDurmiendo = engine::Intern("Durmiendo");
const engine::NameId kPutoAtaca = engine::Intern("PutoAtaca");
constexpr float kRightScale = -1;  // drawn facing left
constexpr float kRadiusGoingHome = 2;
constexpr float kRadiusAsleep = 1;
}  // namespace

void Dormir::Describe(engine::ClassBuilder<Dormir>& c) {
  c.State("_posicionOriginal", &Dormir::_posicionOriginal)
      .Field("_anim", &Dormir::_anim)
      .Field("speed", &Dormir::speed)
      .State("SpeedBackup", &Dormir::SpeedBackup)
      .Field("target", &Dormir::target)
      .Field("distance", &Dormir::distance)
      .Field("range", &Dormir::range)
      .Check(&Dormir::CheckData);
}

void Dormir::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void Dormir::OnCreated() {
  _posicionOriginal = Owner().Position().XY();
  _anim = GetComponent<engine::Animator>();
  target = GetScene().FindWithTag(kPlayer);
}

void Dormir::OnFirstFrame() { SpeedBackup = speed; }

void Dormir::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  range = chase::PlaneDistance(Owner(), *player);
  chase::Face(Owner(), player->Position(), kRightScale);
  engine::Animator* anim = _anim.Get();
  const float step = speed * engine::Time::Delta();
  // A range exactly equal to distance takes neither branch: the enemy only turns.
  if (distance > range) {
    if (anim) anim->SetBool(kDurmiendo, false);
    chase::StepToward(Owner(), player->Position(), step);
  } else if (distance < range) {
    // Home is judged by x alone and by exact equality; a difference in y does not keep it walking.
    if (Owner().Position().x != _posicionOriginal.x) {
      chase::StepToward(Owner(), {_posicionOriginal, 0}, step);
      if (anim) anim->SetBool(kDurmiendo, false);
      distance = kRadiusGoingHome;
    } else {
      if (anim) anim->SetBool(kDurmiendo, true);
      // Replaces the radius set in the data on any frame spent at home with the player out of
      // range: with distance 5 and the player at 6, it is 1 from the next frame on.
      distance = kRadiusAsleep;
      Owner().SetLocalScale({kRightScale, 1, 0});
    }
    // Overrides the turn toward the player made earlier in this frame.
    chase::Face(Owner(), {_posicionOriginal, 0}, kRightScale);
  }
}

void Dormir::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  // Holds the enemy in place during contact, as its step becomes 0; OnTriggerExit restores the
  // speed from SpeedBackup.
  speed = 0;
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(kPutoAtaca);
}

void Dormir::OnTriggerExit(engine::Collider& other) {
  if (IsPlayer(other.Owner())) speed = SpeedBackup;
}

}  // namespace game
