#include "engine/platform/null/NullPlatform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"
#include "engine/ui/FrameComposer.h"

namespace engine {

void NullPlatform::Render(Scene& scene) {
  ComposeFrame(scene, frame_);
  AudioEngine::Advance(Time::RealDelta());
}

}  // namespace engine
