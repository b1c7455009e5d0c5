#include "tests/game/player/PlayerWorld.h"

namespace player_test {
void DamageTaker::Describe(engine::ClassBuilder<DamageTaker>& c) { c.Method("AddDamage", &DamageTaker::AddDamage); }
ENGINE_REGISTER(DamageTaker);
}  // namespace player_test
