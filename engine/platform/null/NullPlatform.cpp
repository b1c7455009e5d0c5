/*
 * Builds the picture in one draw list, scene first, then ads, then the consent and update screens,
 * so the later layers follow the game, and steps audio separately.
 */
#include "engine/platform/null/NullPlatform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FrameProfile.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/FrameComposer.h"

namespace engine {

void NullPlatform::Present(Scene& scene) {
  StageTimer timer(FrameStage::Drawing);
  ComposeFrame(scene, frame_);
  Services& services = Services::Get();
  ads_.Compose(services.Ads(), frame_);
  screens_.Compose(services.Consent(), services.Updates(), frame_);
}

void NullPlatform::StepAudio(float seconds) { AudioEngine::Advance(seconds); }

}  // namespace engine
