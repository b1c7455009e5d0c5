#include "engine/anim/StateHook.h"

#include "engine/core/ClassBuilder.h"

namespace engine {

void StateHook::Describe(ClassBuilder<StateHook>& c) { c.Abstract(); }
ENGINE_REGISTER(StateHook);
// Code that only declares ClassOf (AnimatorController checks hook classes against this one)
// links to this definition.
template ClassInfo& ClassOf<StateHook>();

}  // namespace engine
