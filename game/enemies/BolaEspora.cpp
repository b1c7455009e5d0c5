/*
 * Drives a projectile through its physics body. Creation looks up the body, the first frame
 * schedules removal after livingTime, and each physics step sets the velocity again. Touching the
 * player sends the damage message and removes the ball at once, ahead of that schedule.
 */
#include "game/enemies/BolaEspora.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Scene.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kAddDamage = engine::Intern("AddDamage");
}  // namespace

void BolaEspora::Describe(engine::ClassBuilder<BolaEspora>& c) {
  c.Field("Daño", &BolaEspora::Daño)
      .Field("speed", &BolaEspora::speed)
      .Field("direction", &BolaEspora::direction)
      .Field("livingTime", &BolaEspora::livingTime)
      .Field("_renderer", &BolaEspora::_renderer)
      .Field("_rigidbody", &BolaEspora::_rigidbody)
      .Check(&BolaEspora::CheckData);
}

void BolaEspora::CheckData(engine::DataCheck& check) const { check.NeedsOwn<engine::PhysicsBody>(); }

void BolaEspora::OnCreated() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  _rigidbody = GetComponent<engine::PhysicsBody>();
}

void BolaEspora::OnFirstFrame() { GetScene().Destroy(&Owner(), livingTime); }

void BolaEspora::OnPhysicsStep() {
  // Normalizing keeps the length of direction out of the speed: (3, 4) at speed 2 gives velocity
  // (1.2, 1.6).
  if (engine::PhysicsBody* body = _rigidbody.Get()) body->SetVelocity(direction.Normalized() * speed);
}

void BolaEspora::OnTriggerEnter(engine::Collider& other) {
  // Other colliders are ignored, so the ball flies on through them.
  if (!IsPlayer(other.Owner())) return;
  other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Daño));
  GetScene().Destroy(&Owner());
}

}  // namespace game
