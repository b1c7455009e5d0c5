#pragma once

namespace engine {

class Scene;

// What the frame loop needs of a platform: the window (SdlPlatform), the browser's canvas (the
// same SDL backend in a page) or nothing at all (NullPlatform, headless). The loop is the same
// for all of them (see FrameLoop).
class FrameBackend {
 public:
  virtual ~FrameBackend() = default;
  // The devices' input into Input and the UI (Runtime's input poller).
  virtual void PollInput() = 0;
  // Only the backend's own events (closing, F1, F11), for runs whose input comes from a script.
  virtual void PumpWindowEvents() {}
  // What the backend draws over the game (the device services' screens) takes its input.
  virtual void FilterInput() {}
  // Draws the scene as it is after the frames of this picture and shows it.
  virtual void Present(Scene& scene) = 0;
  // The mixer's share of a frame of `seconds` real time, when no audio device runs it.
  virtual void StepAudio(float seconds) = 0;
  // Real seconds since the previous call (the first call returns 0), for pacing by real time.
  virtual float FrameSeconds() { return 0; }
  // The player closed the window (or the system asked the game to quit).
  virtual bool QuitRequested() const { return false; }
};

}  // namespace engine
