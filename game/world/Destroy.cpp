/*
 * Exposes the destruction of its owner as a method that data calls by name.
 */
#include "game/world/Destroy.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"

namespace game {

void Destroy::Describe(engine::ClassBuilder<Destroy>& c) { c.Method<&Destroy::DestroyThis>("DestroyThis"); }

void Destroy::DestroyThis() { GetScene().Destroy(&Owner()); }

}  // namespace game
