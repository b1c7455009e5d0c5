/*
 * Registers the damage counter and exposes its AddDamage method by name.
 */
#include "tests/game/player/PlayerWorld.h"
#include "tests/support/TestClasses.h"

namespace player_test {
void DamageTaker::Describe(engine::ClassBuilder<DamageTaker>& c) { c.Method<&DamageTaker::AddDamage>("AddDamage"); }
TEST_REGISTER_CLASS(DamageTaker);
}  // namespace player_test
