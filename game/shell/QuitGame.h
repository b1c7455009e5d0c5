#pragma once

#include "engine/core/Component.h"

namespace game {

// The desktop quit button of the main menu. Phones close apps themselves: there the button
// it sits on is hidden.
class QuitGame : public engine::Component {
  ENGINE_CLASS(QuitGame, engine::Component)

 public:
  void Quit();

  void OnCreated() override;
};

}  // namespace game
