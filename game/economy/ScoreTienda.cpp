/*
 * Keeps three consumable counts, each tied to a store key, a label and a button. The first frame
 * loads the counts, the Consumible methods change them through Add, and OnFrame derives the
 * buttons' visibility from them.
 */
#include "game/economy/ScoreTienda.h"

#include <string_view>

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/economy/CounterSupport.h"
#include "game/common/SavedProgress.h"

namespace game {
namespace {

// Returns the stored count after showing it, so the label is right before the first change.
int Load(std::string_view key, const engine::Ref<engine::UIText>& label) {
  int count = engine::Store::Get().GetInt(key);
  ShowAmount(label, count);
  return count;
}

// Changes the caller's count through the reference, but writes to the store only when it rises: 3
// plus 1 stores 4, while 3 minus 1 shows 2 and leaves 3 in the store. Keep the comparison when
// editing, since storing falls too would make each use permanent at once.
void Add(int& count, int amount, std::string_view key, const engine::Ref<engine::UIText>& label) {
  int old = count;
  count = old + amount;
  ShowAmount(label, count);
  if (count > old) engine::Store::Get().SetInt(key, count);
}

// Tests for not zero rather than above zero, so a negative count would also show the button.
void ShowButtonWhileAny(const engine::Ref<engine::GameObject>& button, int count) {
  if (engine::GameObject* b = button.Get()) b->SetActive(count != 0);
}

}  // namespace

engine::Ref<ScoreTienda> ScoreTienda::instance;

void ScoreTienda::Describe(engine::ClassBuilder<ScoreTienda>& c) {
  c.Field("text1", &ScoreTienda::text1)
      .Field("text2", &ScoreTienda::text2)
      .Field("text3", &ScoreTienda::text3)
      .State("cantidadItem1", &ScoreTienda::cantidadItem1)
      .State("cantidadItem2", &ScoreTienda::cantidadItem2)
      .State("cantidadItem3", &ScoreTienda::cantidadItem3)
      .Field("BotonConsumible1", &ScoreTienda::BotonConsumible1)
      .Field("BotonConsumible2", &ScoreTienda::BotonConsumible2)
      .Field("BotonConsumible3", &ScoreTienda::BotonConsumible3)
      .Method<&ScoreTienda::Consumible1>("Consumible1")
      .Method<&ScoreTienda::Consumible2>("Consumible2")
      .Method<&ScoreTienda::Consumible3>("Consumible3");
}

void ScoreTienda::OnFirstFrame() {
  TakeChargeIfFree(*this);
  cantidadItem1 = Load(SavedProgress::kConsumible1, text1);
  cantidadItem2 = Load(SavedProgress::kConsumible2, text2);
  cantidadItem3 = Load(SavedProgress::kConsumible3, text3);
}

// Checked each frame, so code that changes a count need not touch its button.
void ScoreTienda::OnFrame() {
  ShowButtonWhileAny(BotonConsumible1, cantidadItem1);
  ShowButtonWhileAny(BotonConsumible2, cantidadItem2);
  ShowButtonWhileAny(BotonConsumible3, cantidadItem3);
}

void ScoreTienda::Consumible1(int _cantidaditems) {
  Add(cantidadItem1, _cantidaditems, SavedProgress::kConsumible1, text1);
}
void ScoreTienda::Consumible2(int _cantidaditems) {
  Add(cantidadItem2, _cantidaditems, SavedProgress::kConsumible2, text2);
}
void ScoreTienda::Consumible3(int _cantidaditems) {
  Add(cantidadItem3, _cantidaditems, SavedProgress::kConsumible3, text3);
}

}  // namespace game
