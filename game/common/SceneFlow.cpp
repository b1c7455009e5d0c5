/*
 * Checks a build index before requesting its scene and falls back to the main menu when the index
 * is invalid. The fallback loads by name, so it does not pass through the index check again.
 */
#include "game/common/SceneFlow.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace game::SceneFlow {

// With 5 scenes, 0 to 4 pass, while -1 and 5 fail.
bool IsInBuildList(int buildIndex) { return buildIndex >= 0 && buildIndex < engine::SceneManager::BuildCount(); }

void ReportOutsideBuildList(int buildIndex, const engine::Component& who) {
  engine::Log::Error(who.Class()->name + " on " + who.Owner().Path() + ": build index " + std::to_string(buildIndex) +
                     " is outside the build list (0.." + std::to_string(engine::SceneManager::BuildCount() - 1) +
                     "); loading the main menu instead");
  LoadMainMenu();
}

bool LoadLevel(int buildIndex, const engine::Component& who) {
  if (!IsInBuildList(buildIndex)) {
    ReportOutsideBuildList(buildIndex, who);
    // False tells the caller that the menu, not the level, was requested.
    return false;
  }
  engine::SceneManager::LoadScene(buildIndex);
  return true;
}

void LoadMainMenu() { engine::SceneManager::LoadScene(kMainMenu); }

}  // namespace game::SceneFlow
