#include "app/Classes.h"

#include "engine/anim/Classes.h"
#include "engine/audio/Classes.h"
#include "engine/physics/Classes.h"
#include "engine/render/Classes.h"
#include "engine/scene/Classes.h"
#include "engine/ui/Classes.h"
#include "game/bosses/Classes.h"
#include "game/dialogue/Classes.h"
#include "game/economy/Classes.h"
#include "game/enemies/Classes.h"
#include "game/player/Classes.h"
#include "game/progress/Classes.h"
#include "game/shell/Classes.h"
#include "game/vitals/Classes.h"
#include "game/world/Classes.h"

namespace app {

// The engine's modules bottom up, then the game's, in the order their libraries are built
// (engine/CMakeLists.txt, game/CMakeLists.txt). Modules without classes of their own (core,
// input, platform, common) have nothing to register.
void RegisterAllClasses() {
  engine::RegisterSceneClasses();
  engine::RegisterPhysicsClasses();
  engine::RegisterRenderClasses();
  engine::RegisterAnimClasses();
  engine::RegisterAudioClasses();
  engine::RegisterUIClasses();
  game::RegisterShellClasses();
  game::RegisterEconomyClasses();
  game::RegisterProgressClasses();
  game::RegisterPlayerClasses();
  game::RegisterVitalsClasses();
  game::RegisterEnemiesClasses();
  game::RegisterWorldClasses();
  game::RegisterDialogueClasses();
  game::RegisterBossesClasses();
}

}  // namespace app
