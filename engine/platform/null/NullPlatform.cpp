#include "engine/platform/null/NullPlatform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/FrameComposer.h"

namespace engine {

void NullPlatform::Render(Scene& scene) {
  {
    StageTimer timer(FrameStage::Drawing);
    ComposeFrame(scene, frame_);
    Services& services = Services::Get();
    ads_.Compose(services.Ads(), frame_);
    screens_.Compose(services.Consent(), services.Updates(), frame_);
  }
  StageTimer timer(FrameStage::Audio);
  AudioEngine::Advance(Time::RealDelta());
}

}  // namespace engine
