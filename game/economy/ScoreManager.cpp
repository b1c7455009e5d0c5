/*
 * Keeps the gem count in three places at once: the field, the label and the store. The first frame
 * loads it, and each gain or spend goes through ShowAndStore, so a change is saved immediately.
 */
#include "game/economy/ScoreManager.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/economy/CounterSupport.h"
#include "game/common/SavedProgress.h"

namespace game {

engine::Ref<ScoreManager> ScoreManager::instance;

void ScoreManager::Describe(engine::ClassBuilder<ScoreManager>& c) {
  c.Field("text", &ScoreManager::text)
      .State("scoreGemas", &ScoreManager::scoreGemas)
      .Method<&ScoreManager::ChangeScoreGemas>("ChangeScoreGemas")
      .Method<&ScoreManager::RestarScoreGemas>("RestarScoreGemas")
      .Method<&ScoreManager::BorrarDatosGuardados>("BorrarDatosGuardados");
}

void ScoreManager::OnFirstFrame() {
  TakeChargeIfFree(*this);
  scoreGemas = engine::Store::Get().GetInt(SavedProgress::kGemas);
  ShowAmount(text, scoreGemas);
}

void ScoreManager::ChangeScoreGemas(int ValorGemas) {
  scoreGemas += ValorGemas;
  ShowAndStore();
}

// Subtracts without a floor at zero, so callers must compare scoreGemas with the amount first, as
// the socket and the toll do.
void ScoreManager::RestarScoreGemas(int ValorGemas) {
  scoreGemas -= ValorGemas;
  ShowAndStore();
}

void ScoreManager::BorrarDatosGuardados() { SavedProgress::DeleteAll(); }

void ScoreManager::ShowAndStore() {
  ShowAmount(text, scoreGemas);
  engine::Store::Get().SetInt(SavedProgress::kGemas, scoreGemas);
}

}  // namespace game
