/*
 * Registers by name the fields inherited from StepChaser; the chase and the attack come from that
 * base, as this class adds no behaviour.
 */
#include "game/enemies/SkullControler.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void SkullControler::Describe(engine::ClassBuilder<SkullControler>& c) {
  c.Field("speed", &SkullControler::speed)
      .Field("target", &SkullControler::target)
      .Field("anim", &SkullControler::anim)
      .Field("distance", &SkullControler::distance)
      .Field("_moverse", &SkullControler::_moverse)
      .Field("range", &SkullControler::range);
}

}  // namespace game
