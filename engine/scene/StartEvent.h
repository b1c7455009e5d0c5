#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"

namespace engine {

// Runs designer-bound actions when its scene starts: before the scene's first frame, ahead of
// the first physics step, so that what the actions remove or set up is in place before anything
// can touch it. On an object activated later, the actions run before that object's first frame.
class StartEvent : public Component {
  ENGINE_CLASS(StartEvent, Component)

 public:
  EventHook onStart;

  void OnFirstFrame() override { onStart.Invoke(); }
};

}  // namespace engine
