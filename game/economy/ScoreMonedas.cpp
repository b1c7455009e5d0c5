/*
 * Loads the coin count on the first frame, then updates field, label and store together on each
 * change, whether coins are picked up or spent.
 */
#include "game/economy/ScoreMonedas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/economy/CounterSupport.h"
#include "game/common/SavedProgress.h"

namespace game {

engine::Ref<ScoreMonedas> ScoreMonedas::instance;

void ScoreMonedas::Describe(engine::ClassBuilder<ScoreMonedas>& c) {
  c.Field("text", &ScoreMonedas::text)
      .State("scoreMonedas", &ScoreMonedas::scoreMonedas)
      .Method<&ScoreMonedas::ChangeScoreMonedas>("ChangeScoreMonedas")
      .Method<&ScoreMonedas::BorrarDatosGuardados>("BorrarDatosGuardados");
}

void ScoreMonedas::OnFirstFrame() {
  TakeChargeIfFree(*this);
  scoreMonedas = engine::Store::Get().GetInt(SavedProgress::kMonedas);
  ShowAmount(text, scoreMonedas);
}

// A negative amount spends: 10 coins and -3 leave 7. Nothing here checks the funds; the shop does
// that before calling.
void ScoreMonedas::ChangeScoreMonedas(int ValorMonedas) {
  scoreMonedas += ValorMonedas;
  ShowAmount(text, scoreMonedas);
  engine::Store::Get().SetInt(SavedProgress::kMonedas, scoreMonedas);
}

void ScoreMonedas::BorrarDatosGuardados() { SavedProgress::DeleteAll(); }

}  // namespace game
