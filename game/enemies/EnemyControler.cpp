/*
 * Adds nothing to StepChaser's conduct; it only describes the fields under this class, so that its
 * own data can set them.
 */
#include "game/enemies/EnemyControler.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void EnemyControler::Describe(engine::ClassBuilder<EnemyControler>& c) {
  c.Field("speed", &EnemyControler::speed)
      .Field("target", &EnemyControler::target)
      .Field("anim", &EnemyControler::anim)
      .Field("distance", &EnemyControler::distance)
      .Field("_moverse", &EnemyControler::_moverse)
      .Field("range", &EnemyControler::range);
}

}  // namespace game
