#pragma once

#include "engine/platform/screens/AdOverlay.h"
#include "engine/platform/screens/ServiceScreens.h"
#include "engine/render/DrawList.h"
#include "engine/scene/FrameBackend.h"

namespace engine {

class Scene;

// The headless backend: no window, no device. Each picture it composes what a window would
// show, the ads and the consent and update screens over the game included, and keeps it
// (LastFrame); each frame's audio step advances the mixer by the frame's real time, so that
// sounds start and end as they would with a device. Input comes from the input script.
class NullPlatform final : public FrameBackend {
 public:
  void PollInput() override {}
  void Present(Scene& scene) override;
  void StepAudio(float seconds) override;
  const DrawList& LastFrame() const { return frame_; }

 private:
  DrawList frame_;
  AdOverlay ads_;
  ServiceScreens screens_;
};

}  // namespace engine
