#pragma once

#include "engine/core/Component.h"

namespace game {

// Removes its own object when DestroyThis is called from data (an animation event, a button).
class Destroy : public engine::Component {
  ENGINE_CLASS(Destroy, engine::Component)

 public:
  void DestroyThis();
};

}  // namespace game
