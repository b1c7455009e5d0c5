#include "engine/scene/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "engine/scene/StartEvent.h"

namespace engine {

// One line per class of the module: a new class adds its own.
void RegisterSceneClasses() { RegisterClass<StartEvent>(); }

}  // namespace engine
