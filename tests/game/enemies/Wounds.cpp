#include "tests/game/enemies/EnemyWorld.h"

namespace enemies_test {
void Wounds::Describe(engine::ClassBuilder<Wounds>& c) { c.Method("AddDamage", &Wounds::AddDamage); }
ENGINE_REGISTER(Wounds);
}  // namespace enemies_test
