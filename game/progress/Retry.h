#pragma once

#include "engine/core/Component.h"

namespace game {

// On the game-over panel: retry spends a life and replays the level; without lives it goes
// back to the main menu. Reads the store when the panel first shows.
class Retry : public engine::Component {
  ENGINE_CLASS(Retry, engine::Component)

 public:
  int _scena = 0;       // build index of the level
  int _vidasRetry = 0;  // lives

  void VolverAJugar();
  void VolverMenuPrincipal();

  void OnCreated() override;

 private:
  bool reloading_ = false;  // a life is spent and the level reloads after this frame
};

}  // namespace game
