#include "game/progress/FinDelViaje.h"

#include "engine/core/ClassBuilder.h"
#include "engine/platform/Store.h"
#include "game/common/SavedProgress.h"

namespace game {

void FinDelViaje::Describe(engine::ClassBuilder<FinDelViaje>& c) {
  c.Method<&FinDelViaje::EmpezarDeNuevo>("EmpezarDeNuevo");
}

void FinDelViaje::EmpezarDeNuevo() {
  engine::Store& store = engine::Store::Get();
  // Without a stored level, play enters the first level, as on a first start.
  store.DeleteKey(SavedProgress::kNumEscena);
  SavedProgress::ClearCheckpoint();
  store.Save();
}

}  // namespace game
