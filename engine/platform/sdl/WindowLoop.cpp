#include "engine/platform/sdl/WindowLoop.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/services/Services.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/InputRecorder.h"

namespace engine {

long long RunWindowLoop(Runtime& runtime, SdlPlatform& window, const WindowLoopOptions& o) {
  runtime.SetInputPoller([&window, &o] {
    window.PollInput();
    if (o.recorder) o.recorder->Capture(Time::RealNow());
  });
  runtime.SetInputFilter([&window] { window.FilterInput(); });
  runtime.SetRenderer(nullptr);  // one picture per display frame, drawn below
  FixedStepClock clock(o.frameTime);
  long long frame = 0;
  auto done = [&] {
    return (o.frames >= 0 && frame >= o.frames) || runtime.QuitRequested() || window.QuitRequested();
  };
  window.FrameSeconds();
  while (!done()) {
    for (int steps = clock.Advance(window.FrameSeconds()); steps > 0 && !done(); --steps) {
      if (o.beforeFrame) o.beforeFrame(frame);
      PumpServices(o.frameTime);
      // A full-screen ad, the consent form or the update flow holds the game, as on a phone:
      // frames go on (input, their buttons) but no game time, real or scaled, passes under it.
      runtime.Frame(o.frameTime, o.holdForServices && Services::Get().HoldTheGame());
      if (!window.HasAudioDevice()) AudioEngine::Advance(o.frameTime);
      if (o.afterFrame) o.afterFrame();
      ++frame;
    }
    if (o.scripted) window.PumpWindowEvents();
    if (Scene* scene = runtime.CurrentScene()) window.Render(*scene);
  }
  return frame;
}

}  // namespace engine
