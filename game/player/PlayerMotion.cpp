/*
 * Free functions that keep no state and work on the objects passed in: an overlap test in the
 * physics world of the point's scene, a horizontal flip, a spawn with a push, and a check that
 * logs an unset field.
 */
#include "game/player/PlayerMotion.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

bool CircleTouches(const engine::GameObject* point, float radius, engine::LayerMask mask) {
  if (!point) return false;
  engine::Scene& scene = point->GetScene();
  return engine::PhysicsWorld::Of(scene).OverlapCircle(point->Position().XY(), radius, mask) != nullptr;
}

void MirrorX(engine::GameObject& object) {
  // The size is kept and a second call undoes the first: an x of 2 becomes -2, then 2 again.
  engine::Vec3 s = object.LocalScale();
  object.SetLocalScale({-s.x, s.y, s.z});
}

engine::GameObject* ThrowAxe(engine::Scene& scene, const engine::ObjectTemplate* axe, engine::Vec3 position,
                             engine::Vec2 impulse) {
  if (!axe) return nullptr;
  engine::GameObject* copy = engine::Instantiate(scene, *axe, position);
  if (!copy) return nullptr;
  if (auto* body = copy->GetComponent<engine::PhysicsBody>()) {
    body->AddImpulse(impulse);
  } else {
    // The copy stays in the scene and is still returned; it only goes without its impulse.
    engine::Log::Error(axe->Path() + ": the thrown axe has no PhysicsBody, so it cannot fly");
  }
  return copy;
}

bool Require(const engine::Component& owner, bool isSet, std::string_view field) {
  if (isSet) return true;
  engine::Log::Error(owner.Owner().Path() + "#" + owner.Class()->name + ": " + std::string(field) + " is not set");
  return false;
}

}  // namespace game
