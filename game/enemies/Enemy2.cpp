/*
 * Chooses between chasing and idling anew each frame, from the distance to the player alone. The
 * first frame finds the player and the animator; without a player a frame does nothing, and
 * without an animator the enemy still chases, unanimated. Contact has no effect on this choice.
 */
#include "game/enemies/Enemy2.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kWalk = engine::Intern("Enemy_walk");
const engine::NameId kIdle = engine::Intern("Enemy_Idle");
constexpr float kRightScale = -1;  // drawn facing left
constexpr float kDepthScale = 1;
}  // namespace

void Enemy2::Describe(engine::ClassBuilder<Enemy2>& c) {
  c.Field("speed", &Enemy2::speed)
      .Field("target", &Enemy2::target)
      .Field("anim", &Enemy2::anim)
      .Field("distance", &Enemy2::distance)
      .Field("range", &Enemy2::range)
      .Check(&Enemy2::CheckData);
}

void Enemy2::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::Animator>(); }

void Enemy2::OnFirstFrame() {
  target = GetScene().FindWithTag(kPlayer);
  anim = GetComponent<engine::Animator>();
}

void Enemy2::OnFrame() {
  engine::GameObject* player = target.Get();
  if (!player) return;
  range = chase::PlaneDistance(Owner(), *player);
  // Done before the radius test, so an idle enemy also keeps turning toward the player.
  chase::Face(Owner(), player->Position(), kRightScale, kDepthScale);
  engine::Animator* animator = anim.Get();
  // With distance 5, a player at 3 is chased and one at 7 leaves it idle; at exactly 5 it stands
  // still and no clip is started.
  if (distance > range) {
    // Scaling by the frame time makes speed units per second: speed 3 over 0.02 s is a step of
    // 0.06.
    chase::StepToward(Owner(), player->Position(), speed * engine::Time::Delta());
    if (animator) animator->Play(kWalk);
  } else if (distance < range && animator) {
    animator->Play(kIdle);
  }
}

void Enemy2::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) engine::Log::Info("coroutineOn");
}

}  // namespace game
