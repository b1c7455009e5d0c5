/*
 * Passes the player module's components and state hooks to the engine's class registry, one
 * template call for each. GroundMotion has no line here because it is a plain base without
 * ENGINE_CLASS; a controller that inherits it registers its members itself.
 */
#include "game/player/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/player/ATTAckPrueba.h"
#include "game/player/BotonPress.h"
#include "game/player/BotonPress2.h"
#include "game/player/CaidaLenta.h"
#include "game/player/ComboHooks.h"
#include "game/player/ComboPlayer.h"
#include "game/player/ImpulsePlayer.h"
#include "game/player/InicioBotonesOff.h"
#include "game/player/Jump.h"
#include "game/player/LanzarHachas.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSounds.h"
#include "game/player/PracticeDummy.h"
#include "game/player/PushBack.h"
#include "game/player/StrikeHitBox.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterPlayerClasses() {
  using engine::RegisterClass;
  RegisterClass<ATTAckPrueba>();
  RegisterClass<BotonPress>();
  RegisterClass<BotonPress2>();
  RegisterClass<CaidaLenta>();
  // This class and the next two share one header, ComboHooks.h, so the number of includes does not
  // match the number of registrations.
  RegisterClass<IdleBehaviour>();
  RegisterClass<TransitionOneBehaviour>();
  RegisterClass<TransitionTwoBehaviour>();
  RegisterClass<ComboPlayer>();
  RegisterClass<ImpulsePlayer>();
  RegisterClass<InicioBotonesOff>();
  RegisterClass<Jump>();
  RegisterClass<LanzarHachas>();
  RegisterClass<PlayerController>();
  RegisterClass<PlayerSounds>();
  RegisterClass<PracticeDummy>();
  RegisterClass<PushBack>();
  RegisterClass<StrikeHitBox>();
}

}  // namespace game
