#pragma once

#include <functional>

namespace engine {

class InputRecorder;
class Runtime;
class SdlPlatform;

struct WindowLoopOptions {
  long long frames = -1;  // game frames to run; -1: until the game or the window quits
  float frameTime = 1.0f / 60.0f;
  // The runtime plays an input script: the window answers only closing, F1 and F11.
  bool scripted = false;
  // A full-screen ad, the consent form or the update flow holds the game, as on a phone. Off
  // for recordings: the runner, which replays them, does not hold either.
  bool holdForServices = true;
  InputRecorder* recorder = nullptr;
  // Called before each game frame with its number (tests inject device events here).
  std::function<void(long long frame)> beforeFrame;
  // Called after each game frame (the --profile file is written here).
  std::function<void()> afterFrame;
};

// The game in its window. Game frames run at the fixed frameTime, just as the headless runner
// runs them, whatever the display's refresh rate: each picture shows the frames whose time has
// come. Returns the number of frames run.
long long RunWindowLoop(Runtime& runtime, SdlPlatform& window, const WindowLoopOptions& options);

}  // namespace engine
