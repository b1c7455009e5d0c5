/*
 * Makes the onStart hook known to the class builder as a field.
 */
#include "engine/scene/StartEvent.h"

#include "engine/core/ClassBuilder.h"

namespace engine {

void StartEvent::Describe(ClassBuilder<StartEvent>& c) { c.Field("onStart", &StartEvent::onStart); }

}  // namespace engine
