#include "game/shell/PauseMenu.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Names.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIFocusScope.h"
#include "engine/ui/UISystem.h"
#include "game/common/Shared.h"

namespace game {
namespace {
const engine::NameId kPause = engine::Intern("Pause");
constexpr const char* kMainMenu = "MenuPrincipal";
}  // namespace

void PauseMenu::Describe(engine::ClassBuilder<PauseMenu>& c) {
  c.Field("panel", &PauseMenu::panel)
      .Field("pauseButton", &PauseMenu::pauseButton)
      .Method<&PauseMenu::Pause>("Pause")
      .Method<&PauseMenu::Resume>("Resume")
      .Method<&PauseMenu::BackToMenu>("BackToMenu");
}

bool PauseMenu::AnotherMenuInCharge() const {
  const engine::UIFocusScope* top = engine::UISystem::Of(GetScene()).navigator.Top();
  return top && top->holdsGameInput && &top->Owner() != &Owner() && !top->Owner().IsChildOf(&Owner());
}

// A menu in charge holds the input, so the key only reaches here while the game is playing.
void PauseMenu::OnFrame() {
  if (!paused_ && engine::Input::GetButtonDown(kPause)) Pause();
  const bool offerButton = !paused_ && !AnotherMenuInCharge();
  if (engine::GameObject* button = pauseButton.Get(); button && button->ActiveSelf() != offerButton)
    button->SetActive(offerButton);
}

void PauseMenu::Pause() {
  if (paused_ || AnotherMenuInCharge()) return;
  paused_ = true;
  engine::Time::Hold();
  SetActive(panel, true);
  SetActive(pauseButton, false);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine::Time::Release();
  SetActive(panel, false);
}

// The menu starts with game time running, whatever the level was doing.
void PauseMenu::BackToMenu() {
  Resume();
  engine::SceneManager::LoadScene(kMainMenu);
}

// Leaving the level while paused (or switching the menu off) gives game time back.
void PauseMenu::OnDisabled() { Resume(); }
void PauseMenu::OnDestroyed() { Resume(); }

}  // namespace game
