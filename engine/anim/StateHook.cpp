/*
 * Marks the hook base class abstract: controller data names derived classes instead.
 */
#include "engine/anim/StateHook.h"

#include "engine/core/ClassBuilder.h"

namespace engine {

void StateHook::Describe(ClassBuilder<StateHook>& c) { c.Abstract(); }

}  // namespace engine
