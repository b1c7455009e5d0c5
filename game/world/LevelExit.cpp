/*
 * Shared way out of a level: checks a build index, stores it on request, drops the checkpoint and
 * asks for the scene, while two tag tests serve the trigger code.
 */
#include "game/world/LevelExit.h"

#include "engine/core/Component.h"
#include "engine/platform/Store.h"
#include "engine/scene/Runtime.h"
#include "game/common/SavedProgress.h"
#include "game/common/SceneFlow.h"

namespace game::LevelExit {

bool GoTo(int buildIndex, const engine::Component& who, bool storeIndex) {
  // The check comes first, so a rejected index leaves both the stored scene and the checkpoint as
  // they were.
  if (!SceneFlow::IsInBuildList(buildIndex)) {
    SceneFlow::ReportOutsideBuildList(buildIndex, who);
    return false;
  }
  if (storeIndex) engine::Store::Get().SetInt(SavedProgress::kNumEscena, buildIndex);
  SavedProgress::ClearCheckpoint();
  engine::SceneManager::LoadScene(buildIndex);
  return true;
}

bool IsPortal(const engine::GameObject& object) {
  static const engine::NameId kPortal = engine::Intern("Portal");
  return object.CompareTag(kPortal);
}

bool IsUntagged(const engine::GameObject& object) {
  static const engine::NameId kUntagged = engine::Intern("Untagged");
  return object.CompareTag(kUntagged);
}

}  // namespace game::LevelExit
