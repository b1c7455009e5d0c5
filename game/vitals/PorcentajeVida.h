#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

class PlayerHealth;

// Shows the player's health as a whole percentage ("57%") on its own text label.
class PorcentajeVida : public engine::Component {
  ENGINE_CLASS(PorcentajeVida, engine::Component)
 public:
  engine::Ref<engine::UIText> _vidaPorciento;
  engine::Ref<PlayerHealth> _scriptPlayerHealth;

  void OnFirstFrame() override;
  void OnFrame() override;

  // Health 0..100 as the percentage text: rounded half away from zero, no decimals.
  static std::string Format(float totalhealth);

 private:
  long shown_ = -1;  // the percentage on the label, so that the text is rebuilt only on change
};

}  // namespace game
