/*
 * Passes the progress components to the engine's class registry in one call,
 * RegisterProgressClasses. The template argument is the whole entry: no name, field or method is
 * given here, since classes such as Retry and MotivoDerrota list their exposed members in their
 * own Describe.
 */
#include "game/progress/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/progress/AdRecompensa.h"
#include "game/progress/BUGVIDASESCENAS.h"
#include "game/progress/CheckPoint.h"
#include "game/progress/FinDelViaje.h"
#include "game/progress/MotivoDerrota.h"
#include "game/progress/PlayerRespawn.h"
#include "game/progress/Retry.h"
#include "game/progress/SliderController.h"
#include "game/progress/VidasConTemporizador.h"
#include "game/progress/VidasEnEscenas.h"
#include "game/progress/desactivador1.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterProgressClasses() {
  using engine::RegisterClass;
  RegisterClass<AdRecompensa>();
  RegisterClass<BUGVIDASESCENAS>();
  RegisterClass<CheckPoint>();
  RegisterClass<FinDelViaje>();
  RegisterClass<MotivoDerrota>();
  RegisterClass<PlayerRespawn>();
  RegisterClass<Retry>();
  RegisterClass<SliderController>();
  RegisterClass<VidasConTemporizador>();
  RegisterClass<VidasEnEscenas>();
  RegisterClass<desactivador1>();
}

}  // namespace game
