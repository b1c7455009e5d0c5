#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UISlider.h"
#include "game/shell/PreferencesSystem.h"

namespace game {

// The volume sliders of the options panel: they show the stored volumes when the panel first
// opens, and designers bind each slider's change to PreferencesSystem.
class PreferencesUI : public engine::Component {
  ENGINE_CLASS(PreferencesUI, engine::Component)

 public:
  PreferencesSystem* prefSystem = nullptr;
  engine::Ref<engine::UISlider> volumenSlider;
  engine::Ref<engine::UISlider> volumenSliderSonidos;

  void UpdateUI(float volumen);
  void UpdateUISonidos(float volumenSonidos);

  void OnFirstFrame() override;
};

}  // namespace game
