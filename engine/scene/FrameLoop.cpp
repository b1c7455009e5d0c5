#include "engine/scene/FrameLoop.h"

#include "engine/platform/services/Services.h"
#include "engine/scene/Runtime.h"

namespace engine {

FrameLoop::FrameLoop(Runtime& runtime, FrameBackend& backend, FramePacing pacing, FrameLoopOptions options)
    : runtime_(runtime), backend_(backend), pacing_(pacing), options_(std::move(options)) {
  runtime_.SetInputPoller([this] { backend_.PollInput(); });
  runtime_.SetInputFilter([this] { backend_.FilterInput(); });
  runtime_.SetAudioStep([this](float seconds) { backend_.StepAudio(seconds); });
  backend_.FrameSeconds();  // the first picture's time starts now
}

FrameLoop::~FrameLoop() {
  runtime_.SetInputPoller(nullptr);
  runtime_.SetInputFilter(nullptr);
  runtime_.SetAudioStep(nullptr);
}

bool FrameLoop::Over() const {
  return (options_.frames >= 0 && frame_ >= options_.frames) || runtime_.QuitRequested() || backend_.QuitRequested();
}

bool FrameLoop::Picture() {
  if (Over()) return false;
  float dt = 0;
  const int due = pacing_.Due(backend_.FrameSeconds(), dt);
  bool ran = false;
  for (int i = 0; i < due && !Over(); ++i) {
    // Of several frames in one picture, only the last is drawn: the others are complete now.
    if (ran && options_.afterFrame) options_.afterFrame();
    GameFrame(dt);
    ran = true;
  }
  if (options_.scripted) backend_.PumpWindowEvents();
  if (Scene* scene = runtime_.CurrentScene()) backend_.Present(*scene);
  if (ran && options_.afterFrame) options_.afterFrame();
  return true;
}

long long FrameLoop::Run() {
  while (Picture()) {
  }
  return frame_;
}

void FrameLoop::GameFrame(float dt) {
  if (options_.beforeFrame) options_.beforeFrame(frame_);
  PumpServices(dt);
  // A full-screen ad, the consent form or the update flow holds the game, as on a phone:
  // frames go on (input, their buttons, the picture) but no game time passes under it.
  runtime_.Frame(dt, options_.holdForServices && Services::Get().HoldTheGame());
  ++frame_;
}

}  // namespace engine
