#pragma once

#include <functional>

#include "engine/scene/FrameBackend.h"
#include "engine/scene/FramePacing.h"

namespace engine {

class Runtime;

struct FrameLoopOptions {
  long long frames = -1;  // game frames to run; -1: until the game or the backend quits
  // The runtime plays an input script: the backend answers only its own events.
  bool scripted = false;
  // A full-screen ad, the consent form or the update flow holds the game, as on a phone. Off
  // for the headless runner and for recordings, which it replays.
  bool holdForServices = true;
  // Called before each game frame with its number (tests inject device events here).
  std::function<void(long long frame)> beforeFrame;
  // Called once each game frame is complete, its picture included (the --profile file).
  std::function<void()> afterFrame;
};

// The one game loop of every backend. Each picture: the frames its pacing makes due (for each,
// the device services' callbacks, then Runtime::Frame), then the backend presents the scene.
// The window runs it to the end (Run); the browser calls Picture once per animation frame.
class FrameLoop {
 public:
  // Gives the runtime the backend's input and audio step for as long as the loop lives.
  FrameLoop(Runtime& runtime, FrameBackend& backend, FramePacing pacing, FrameLoopOptions options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // One picture; false, and nothing run, once the run is over.
  bool Picture();
  // Pictures until the run is over; returns the number of game frames run.
  long long Run();
  // The frame budget is spent, the game quit or the backend closed.
  bool Over() const;
  long long FramesRun() const { return frame_; }

 private:
  void GameFrame(float dt);

  Runtime& runtime_;
  FrameBackend& backend_;
  FramePacing pacing_;
  FrameLoopOptions options_;
  long long frame_ = 0;
};

}  // namespace engine
