#pragma once

#include "engine/core/Component.h"

namespace game {

// The end of the journey: the ending's button starts the next game from the first level, so
// the menu's play does not bring the player back to the ending again. What the player has
// earned (coins, gems, consumables, lives) stays.
class FinDelViaje : public engine::Component {
  ENGINE_CLASS(FinDelViaje, engine::Component)

 public:
  void EmpezarDeNuevo();
};

}  // namespace game
