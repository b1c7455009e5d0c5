/*
 * Makes the enemy module's classes known to the engine by registering them one after another in a
 * single function. The registrations share no data with each other here; each just names its class
 * as the template argument, which is why every header is included above.
 */
#include "game/enemies/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/enemies/BabaDmg.h"
#include "game/enemies/BolaEspora.h"
#include "game/enemies/BolaX.h"
#include "game/enemies/Dormir.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyAttackWindow.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyControler.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyHitSound.h"
#include "game/enemies/Espora.h"
#include "game/enemies/GroundPatrol.h"
#include "game/enemies/HealtBaba.h"
#include "game/enemies/HealthSpora.h"
#include "game/enemies/Pool.h"
#include "game/enemies/Radial.h"
#include "game/enemies/SkullBasic.h"
#include "game/enemies/SkullBasic2.h"
#include "game/enemies/SkullControler.h"
#include "game/enemies/SkullPatrol.h"
#include "game/enemies/StateSound.h"
#include "game/enemies/StepChaser.h"
#include "game/enemies/Warrior2.h"
#include "game/enemies/WarriorDefensa.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterEnemiesClasses() {
  using engine::RegisterClass;
  // The list is alphabetical, not ordered by inheritance: BabaDmg comes before its base
  // EnemyBehaviour, and EnemyControler before StepChaser.
  RegisterClass<BabaDmg>();
  RegisterClass<BolaEspora>();
  RegisterClass<BolaX>();
  RegisterClass<Dormir>();
  RegisterClass<Enemy2>();
  RegisterClass<EnemyAttack>();
  // A state hook, attached to an animator state, not a component like its neighbours EnemyAttack
  // and EnemyBehaviour.
  RegisterClass<EnemyAttackWindow>();
  // Registered although its Describe marks it abstract; it is the base that the others derive
  // from.
  RegisterClass<EnemyBehaviour>();
  RegisterClass<EnemyControler>();
  RegisterClass<EnemyHealth>();
  RegisterClass<EnemyHitSound>();
  RegisterClass<Espora>();
  RegisterClass<GroundPatrol>();
  RegisterClass<HealtBaba>();
  RegisterClass<HealthSpora>();
  RegisterClass<Pool>();
  RegisterClass<Radial>();
  RegisterClass<SkullBasic>();
  RegisterClass<SkullBasic2>();
  RegisterClass<SkullControler>();
  RegisterClass<SkullPatrol>();
  RegisterClass<StateSound>();
  RegisterClass<StepChaser>();
  RegisterClass<Warrior2>();
  RegisterClass<WarriorDefensa>();
}

}  // namespace game
