#include "game/shell/PreferencesUI.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void PreferencesUI::Describe(engine::ClassBuilder<PreferencesUI>& c) {
  c.Field("prefSystem", &PreferencesUI::prefSystem)
      .Field("volumenSlider", &PreferencesUI::volumenSlider)
      .Field("volumenSliderSonidos", &PreferencesUI::volumenSliderSonidos)
      .Method<&PreferencesUI::UpdateUI>("UpdateUI")
      .Method<&PreferencesUI::UpdateUISonidos>("UpdateUISonidos");
}

// The asset may not have read the store yet (a panel that starts before the scene's LoadPrefs),
// and a slider notifies its listeners, which save, when its value changes: so the stored
// volumes are read first and put on the sliders without notifying, never the other way round.
void PreferencesUI::OnFirstFrame() {
  if (!prefSystem) {
    engine::Log::Error(Owner().Path() + "#PreferencesUI: prefSystem is not set");
    return;
  }
  prefSystem->LoadVolumen();
  if (engine::UISlider* music = volumenSlider.Get()) music->SetValueWithoutNotify(prefSystem->volumen);
  if (engine::UISlider* sounds = volumenSliderSonidos.Get()) sounds->SetValueWithoutNotify(prefSystem->volumenSonidos);
}

void PreferencesUI::UpdateUI(float volumen) {
  if (engine::UISlider* music = volumenSlider.Get()) music->SetValue(volumen);
}

void PreferencesUI::UpdateUISonidos(float volumenSonidos) {
  if (engine::UISlider* sounds = volumenSliderSonidos.Get()) sounds->SetValue(volumenSonidos);
}

}  // namespace game
