#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/common/PlaneMotion.h"

// The steps every chasing enemy shares: how far the player is, turning to face it and walking
// straight at it. Chasers move by setting their position, not through their body's velocity.
namespace game::chase {

using game::Face;
using game::PlaneDistance;
using game::StepToward;

}  // namespace game::chase
