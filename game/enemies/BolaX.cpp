/*
 * Moves a homing projectile by position. The first frame finds the player and schedules the
 * removal; from then on frames only turn the sprite, while physics steps do the moving. Both look
 * the player up through target and do nothing once it is empty, yet the scheduled removal still
 * ends the ball.
 */
#include "game/enemies/BolaX.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/Shared.h"
#include "game/enemies/Chase.h"

namespace game {
namespace {
const engine::NameId kPlayer = engine::Intern("Player");
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void BolaX::Describe(engine::ClassBuilder<BolaX>& c) {
  c.Field("Daño", &BolaX::Daño)
      .Field("speed", &BolaX::speed)
      .Field("livingTime", &BolaX::livingTime)
      .Field("target", &BolaX::target)
      .Field("_renderer", &BolaX::_renderer);
}

void BolaX::OnCreated() { _renderer = GetComponent<engine::SpriteRenderer>(); }

void BolaX::OnFirstFrame() {
  target = GetScene().FindWithTag(kPlayer);
  GetScene().Destroy(&Owner(), livingTime);
}

void BolaX::OnFrame() {
  engine::GameObject* player = target.Get();
  engine::SpriteRenderer* sprite = _renderer.Get();
  if (!player || !sprite) return;
  const float x = Owner().Position().x;
  // On equal x neither branch runs, so the sprite keeps its last side.
  if (player->Position().x > x) sprite->flipX = false;
  else if (player->Position().x < x) sprite->flipX = true;
}

void BolaX::OnPhysicsStep() {
  if (engine::GameObject* player = target.Get())
    chase::StepToward(Owner(), player->Position(), speed * engine::Time::PhysicsStep());
}

void BolaX::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
  // Outside the player test on purpose of the rule that any contact ends the ball; only the damage
  // depends on who was touched.
  GetScene().Destroy(&Owner());
}

}  // namespace game
