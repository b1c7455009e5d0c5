/*
 * Both trigger callbacks feed one method, which adds an impulse along the line from the enemy to
 * this body, so a lasting overlap keeps adding speed.
 */
#include "game/player/PushBack.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {
const engine::NameId kEnemy = engine::Intern("Enemy");
}  // namespace

void PushBack::OnCreated() { rb = GetComponent<engine::PhysicsBody>(); }

void PushBack::OnTriggerEnter(engine::Collider& other) { PushAwayFrom(other); }
void PushBack::OnTriggerStay(engine::Collider& other) { PushAwayFrom(other); }

void PushBack::PushAwayFrom(engine::Collider& other) {
  if (!rb || !other.Owner().CompareTag(kEnemy)) return;
  // An enemy exactly on the body normalises a zero vector: no push.
  const engine::Vec2 away = (rb->Position() - other.Owner().Position().XY()).Normalized();
  // The direction has length 1, so distance does not change the strength: an enemy 3 to the left
  // and 4 below gives (0.6, 0.8) times fuerza.
  rb->AddImpulse(away * fuerza);
  engine::Log::Info("Retroceso");
}

void PushBack::Describe(engine::ClassBuilder<PushBack>& c) {
  c.Field("fuerza", &PushBack::fuerza).Field("rb", &PushBack::rb);
}

}  // namespace game
