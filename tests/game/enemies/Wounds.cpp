/*
 * Registers the wound recorder and exposes its AddDamage method by name.
 */
#include "tests/game/enemies/EnemyWorld.h"
#include "tests/support/TestClasses.h"

namespace enemies_test {
void Wounds::Describe(engine::ClassBuilder<Wounds>& c) { c.Method<&Wounds::AddDamage>("AddDamage"); }
TEST_REGISTER_CLASS(Wounds);
}  // namespace enemies_test
