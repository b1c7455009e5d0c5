/*
 * Launches its own body upwards on the first frame, then stops the animator and fixes the body on
 * contact. The collision is not inspected, so whatever the prop hits first ends its flight.
 */
#include "game/world/Impulse.h"

#include "engine/core/ClassBuilder.h"
#include "engine/physics/Collider.h"

namespace game {

void Impulse::Describe(engine::ClassBuilder<Impulse>& c) {
  c.Field("_MyRB", &Impulse::_MyRB).Field("_anim", &Impulse::_anim).Check(&Impulse::CheckData);
}

void Impulse::CheckData(engine::DataCheck& check) const {
  check.NeedsOwn<engine::PhysicsBody>();
  check.NeedsOwn<engine::Animator>();
}

void Impulse::OnFirstFrame() {
  _anim = GetComponent<engine::Animator>();
  _MyRB = GetComponent<engine::PhysicsBody>();
  // Comes after the lookup, which supplies the body to push.
  if (engine::PhysicsBody* body = _MyRB.Get()) body->AddImpulse({0, 4});
}

void Impulse::OnCollisionBegin(const engine::Collision&) {
  if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(false);
  if (engine::PhysicsBody* body = _MyRB.Get()) body->SetType(engine::PhysicsBody::BodyType::Static);
}

}  // namespace game
