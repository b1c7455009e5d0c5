#pragma once

#include "game/enemies/StepChaser.h"

namespace game {

// The goblin guard: chases the player who comes within its radius and attacks on contact.
// The guards of the toll goblin start disabled and are set on the player by the ambush
// switch of an unpaid toll.
class SkullControler : public StepChaser {
  ENGINE_CLASS(SkullControler, StepChaser)
};

}  // namespace game
