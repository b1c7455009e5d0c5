/*
 * Handles the two game-over choices, replaying the stored level for one life or going to the main
 * menu. OnCreated copies the level and the lives from the store, and VolverAJugar decides from
 * those copies.
 */
#include "game/progress/Retry.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "engine/scene/Runtime.h"
#include "game/common/SavedProgress.h"
#include "game/common/SceneFlow.h"

namespace game {

void Retry::Describe(engine::ClassBuilder<Retry>& c) {
  c.State("_scena", &Retry::_scena)
      .State("_vidasRetry", &Retry::_vidasRetry)
      .Method<&Retry::VolverAJugar>("VolverAJugar")
      .Method<&Retry::VolverMenuPrincipal>("VolverMenuPrincipal");
}

void Retry::OnCreated() {
  const engine::Store& store = engine::Store::Get();
  _scena = store.GetInt(SavedProgress::kNumEscena);
  _vidasRetry = store.GetInt(SavedProgress::kVidas);
}

void Retry::VolverAJugar() {
  // A second tap before the reload replaces this scene would spend a second life for one retry.
  if (reloading_) return;
  if (_vidasRetry < 1) {
    VolverMenuPrincipal();
    return;
  }
  // Checked before the life is taken: a level that cannot load costs nothing, and reloading_ stays
  // false.
  if (!SceneFlow::IsInBuildList(_scena)) {
    SceneFlow::ReportOutsideBuildList(_scena, *this);
    return;
  }
  reloading_ = true;
  _vidasRetry -= 1;
  // Stored before the load, so that the lives label of the new scene reads the lowered count.
  engine::Store::Get().SetInt(SavedProgress::kVidas, _vidasRetry);
  engine::SceneManager::LoadScene(_scena);
}

void Retry::VolverMenuPrincipal() { SceneFlow::LoadMainMenu(); }

}  // namespace game
