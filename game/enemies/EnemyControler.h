#pragma once

#include "game/enemies/StepChaser.h"

namespace game {

// The wolf: chases the player who comes within its radius and bites on contact; behaves as
// the goblin guard does.
class EnemyControler : public StepChaser {
  ENGINE_CLASS(EnemyControler, StepChaser)
};

}  // namespace game
