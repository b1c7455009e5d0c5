#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/FrameBackend.h"

namespace engine {

class InputRecorder;
class Scene;

struct PlatformOptions {
  std::string title = "Sword and Axes";
  // A content-relative sprite sheet whose first frame is the window's icon.
  std::string iconSprite = "sprites/icon.txt";
  // The designed screen (see Screen); the window opens at this size, and a window of
  // another shape shows more of the game around it.
  int width = 1280;
  int height = 720;
  // The window's own size at opening; 0 opens it at the designed size.
  int windowWidth = 0;
  int windowHeight = 0;
  bool fullscreen = false;
  bool audio = true;
  // When set, the last frame shown is saved to this PNG file by Close.
  std::string screenshot;
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// The windowed backend on SDL2: window and renderer (hardware, or software when there is
// none), a screen that takes the window's shape (see Screen), F11 fullscreen and
// F1 debug overlay, text through SDL2_ttf, the audio device running our mixer, and the event
// pump that feeds keyboard, controllers, mouse and touch to Input and the UI. The ads (see
// AdOverlay) and the consent and update screens (ServiceScreens) are drawn over every frame
// and take the pointer, keys and controllers before the game does.
class SdlPlatform final : public FrameBackend {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False, with an error line in the log, when no window can be opened. A missing audio
  // device or controller is logged and the game runs on without it.
  bool Open(const PlatformOptions& options);
  // Saves the screenshot (when asked for) and closes everything. Also done by the destructor.
  void Close();

  // Pumps the window's events into Input and the UI of the current scene, and hands the
  // frame's input to the recorder when one is set.
  void PollInput() override;
  // Handles only the window's own events (closing, F1, F11, focus), for runs whose input
  // comes from an input script.
  void PumpWindowEvents() override;
  // While a full-screen ad, the consent form or the update flow covers the game, keys and
  // controllers steer it and the game reads no input.
  void FilterInput() override;
  // Draws the scene, the profile overlay and the device services' screens, and shows it.
  void Present(Scene& scene) override;
  // Advances the mixer only when the game runs silent (no audio device): a device's own
  // thread runs it otherwise.
  void StepAudio(float seconds) override;
  // The window was closed (or the system asked the game to quit).
  bool QuitRequested() const override;
  // Real seconds since the previous call (the first call returns 0).
  float FrameSeconds() override;
  // False when the game runs silent (no audio device): then StepAudio advances the mixer.
  bool HasAudioDevice() const;
  // Each frame's device input goes to `recorder` (nullptr: none), for --record.
  void SetRecorder(InputRecorder* recorder);

  void SetFullscreen(bool fullscreen);
  // Where a logical screen point is in the window's coordinates (points, as events give them).
  Vec2 LogicalToWindow(Vec2 logical) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
