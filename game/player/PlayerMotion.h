#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/scene/ObjectTemplate.h"

// Small pieces of character motion that both player controllers (and the touch jump) share.
namespace game {

// True when a collider on a layer of `mask` overlaps the circle of `radius` around the (x, y)
// of `point`. A missing point touches nothing.
bool CircleTouches(const engine::GameObject* point, float radius, engine::LayerMask mask);

// Mirrors an object horizontally by negating the x of its local scale.
void MirrorX(engine::GameObject& object);

// Spawns a thrown axe at `position` (no rotation) and gives its body `impulse`. A template
// without a physics body is reported; a missing template spawns nothing.
engine::GameObject* ThrowAxe(engine::Scene& scene, const engine::ObjectTemplate* axe, engine::Vec3 position,
                             engine::Vec2 impulse);

// One error line naming the component and its unset field; false when it is unset, so that
// the caller can skip what needs it instead of crashing on designer data.
bool Require(const engine::Component& owner, bool isSet, std::string_view field);

}  // namespace game
