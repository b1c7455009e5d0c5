#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The coin counter of the heads-up display: shows the coins and keeps them in the store.
class ScoreMonedas : public engine::Component {
  ENGINE_CLASS(ScoreMonedas, engine::Component)

 public:
  // The counter that pickups and the shop change.
  static engine::Ref<ScoreMonedas> instance;

  engine::Ref<engine::UIText> text;
  int scoreMonedas = 0;

  // The shop spends by passing minus the price.
  void ChangeScoreMonedas(int ValorMonedas);
  // Erases all saved data and restarts at the first scene.
  void BorrarDatosGuardados();

  void OnFirstFrame() override;
};

}  // namespace game
