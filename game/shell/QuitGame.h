#pragma once

#include "engine/core/Component.h"

namespace game {

// The desktop quit button of the main menu.
class QuitGame : public engine::Component {
  ENGINE_CLASS(QuitGame, engine::Component)

 public:
  void Quit();
};

}  // namespace game
