#include "game/vitals/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/vitals/AddAlma.h"
#include "game/vitals/Agua.h"
#include "game/vitals/PlayerHealth.h"
#include "game/vitals/PocionMapa.h"
#include "game/vitals/Pociones.h"
#include "game/vitals/PorcentajeVida.h"
#include "game/vitals/Vidas.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterVitalsClasses() {
  using engine::RegisterClass;
  RegisterClass<AddAlma>();
  RegisterClass<Agua>();
  RegisterClass<PlayerHealth>();
  RegisterClass<PocionMapa>();
  RegisterClass<Pociones>();
  RegisterClass<PorcentajeVida>();
  RegisterClass<Vidas>();
}

}  // namespace game
