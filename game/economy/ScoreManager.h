#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The gem counter of the heads-up display: shows the gems and keeps them in the store.
class ScoreManager : public engine::Component {
  ENGINE_CLASS(ScoreManager, engine::Component)

 public:
  // The counter that pickups, the shop, the toll and the sockets change.
  static engine::Ref<ScoreManager> instance;

  engine::Ref<engine::UIText> text;
  int scoreGemas = 0;

  void ChangeScoreGemas(int ValorGemas);
  void RestarScoreGemas(int ValorGemas);
  // Erases all saved data and restarts at the first scene.
  void BorrarDatosGuardados();

  void OnFirstFrame() override;

 private:
  void ShowAndStore();
};

}  // namespace game
