#include "game/shell/QuitGame.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace game {

void QuitGame::Describe(engine::ClassBuilder<QuitGame>& c) { c.Method<&QuitGame::Quit>("Quit"); }

void QuitGame::OnCreated() {
  if (!engine::Application::IsDesktop()) Owner().SetActive(false);
}

// The platform closes the game at the end of the frame (or never, where it refuses), so the
// line is written either way.
void QuitGame::Quit() {
  engine::Application::Quit();
  engine::Log::Info("Juego Cerrado");
}

}  // namespace game
