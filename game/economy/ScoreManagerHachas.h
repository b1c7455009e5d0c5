#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The axe counter of the heads-up display: the stock of throwing axes, shown and stored.
class ScoreManagerHachas : public engine::Component {
  ENGINE_CLASS(ScoreManagerHachas, engine::Component)

 public:
  // The counter that pickups, the shop and the player's throw change.
  static engine::Ref<ScoreManagerHachas> instance;

  engine::Ref<engine::UIText> text;
  int scoreHachas = 0;

  // A throw passes -1.
  void ChangeScoreHachas(int ValorHachas);

  void OnFirstFrame() override;
};

}  // namespace game
