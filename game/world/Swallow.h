#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace game {

// The first 1.1 s of being swallowed by a portal: `target` spins a full turn in eighths while
// it shrinks to a tenth of its size (absolute rotations and scales, so overlapping runs agree).
// A target destroyed meanwhile is skipped.
engine::Sequence SpinAndShrink(engine::Ref<engine::GameObject> target);

}  // namespace game
