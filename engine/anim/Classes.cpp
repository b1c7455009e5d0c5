#include "engine/anim/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/SceneSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterAnimClasses() {
  RegisterClass<Animator>();
  RegisterClass<StateHook>();
  // The module's scene system.
  SceneSystems::Register<AnimatorSystem>("AnimatorSystem");
}

}  // namespace engine
