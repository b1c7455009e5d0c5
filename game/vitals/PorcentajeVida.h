#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Localization.h"
#include "engine/ui/UIGraphic.h"

namespace game {

class PlayerHealth;

// Shows the player's health as a whole percentage on its own text label, written the way the
// selected language writes percentages (the "format.percent" text: "{0}%" gives "57%", "{0} %"
// gives "57 %"); the label follows a change of language at once.
class PorcentajeVida : public engine::Component, engine::LocaleListener {
  ENGINE_CLASS(PorcentajeVida, engine::Component)
 public:
  engine::Ref<engine::UIText> _vidaPorciento;
  engine::Ref<PlayerHealth> _scriptPlayerHealth;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnLocaleChanged() override { shown_ = -1; }

  // Health 0..100 as the percentage text of the selected language: rounded half away from
  // zero, no decimals. Without a format in the tables it reads "57%".
  static std::string Format(float totalhealth);

 private:
  long shown_ = -1;  // the percentage on the label, so that the text is rebuilt only on change
};

}  // namespace game
