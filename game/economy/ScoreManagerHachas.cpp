/*
 * Loads the axe count on the first frame, then shows and stores it again on every change, so a
 * thrown or bought axe is saved at once.
 */
#include "game/economy/ScoreManagerHachas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/economy/CounterSupport.h"
#include "game/common/SavedProgress.h"

namespace game {

engine::Ref<ScoreManagerHachas> ScoreManagerHachas::instance;

void ScoreManagerHachas::Describe(engine::ClassBuilder<ScoreManagerHachas>& c) {
  c.Field("text", &ScoreManagerHachas::text)
      .State("scoreHachas", &ScoreManagerHachas::scoreHachas)
      .Method<&ScoreManagerHachas::ChangeScoreHachas>("ChangeScoreHachas");
}

void ScoreManagerHachas::OnFirstFrame() {
  TakeChargeIfFree(*this);
  scoreHachas = engine::Store::Get().GetInt(SavedProgress::kHachas);
  ShowAmount(text, scoreHachas);
}

// Takes a signed amount and sets no lower limit: from 5 axes, -1 leaves 4, and from 0 it would
// leave -1.
void ScoreManagerHachas::ChangeScoreHachas(int ValorHachas) {
  scoreHachas += ValorHachas;
  ShowAmount(text, scoreHachas);
  engine::Store::Get().SetInt(SavedProgress::kHachas, scoreHachas);
}

}  // namespace game
