/*
 * Registers this module's component classes with the engine in a single call.
 */
#include "game/bosses/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/bosses/AnimacionRandom.h"
#include "game/bosses/BossCinematica.h"
#include "game/bosses/CinematicCastillo1.h"
#include "game/bosses/CinematicaBoss.h"
#include "game/bosses/CombatBoss.h"
#include "game/bosses/DañoEspadas.h"
#include "game/bosses/HealtMiniBoss.h"
#include "game/bosses/MiniBoss.h"
#include "game/bosses/PortalBossEscena4.h"
#include "game/bosses/PortalInstanciar.h"
#include "game/bosses/PreCombat.h"
#include "game/bosses/SlowMotion.h"
#include "game/bosses/SonidoDaño.h"
#include "game/bosses/SonidoEvento.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterBossesClasses() {
  using engine::RegisterClass;
  // A class named here needs its header included above, or the line does not compile, so a new
  // entry means two edits. ConversationLink.h has no entry because it declares free functions and
  // no component. The order follows the includes, which makes the two lists easy to compare.
  RegisterClass<AnimacionRandom>();
  RegisterClass<BossCinematica>();
  RegisterClass<CinematicCastillo1>();
  RegisterClass<CinematicaBoss>();
  RegisterClass<CombatBoss>();
  RegisterClass<DañoEspadas>();
  RegisterClass<HealtMiniBoss>();
  RegisterClass<MiniBoss>();
  RegisterClass<PortalBossEscena4>();
  RegisterClass<PortalInstanciar>();
  RegisterClass<PreCombat>();
  RegisterClass<SlowMotion>();
  RegisterClass<SonidoDaño>();
  RegisterClass<SonidoEvento>();
}

}  // namespace game
