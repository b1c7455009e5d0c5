#pragma once

#include "engine/core/Component.h"

namespace game {

// The pause menu of a level: Escape, the controller's Start or the touch HUD's pause button
// stop the game and show the menu (resume, options, back to the main menu). It holds game time
// without taking the time scale from anyone: a tutorial or slow motion under it finds its own
// scale again on resume. It does not open over another menu that has the keyboard (the game
// over panel, the shop).
class PauseMenu : public engine::Component {
  ENGINE_CLASS(PauseMenu, engine::Component)

 public:
  engine::Ref<engine::GameObject> panel;        // shown while paused
  engine::Ref<engine::GameObject> pauseButton;  // the touch button; hidden while it cannot pause

  void Pause();
  void Resume();
  void BackToMenu();
  bool IsPaused() const { return paused_; }

  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  bool AnotherMenuInCharge() const;
  bool paused_ = false;
};

}  // namespace game
