#pragma once

namespace engine {

// The screen in logical pixels. The designed size is the one the game is laid out for. A
// window of another shape shows more rather than bars: the screen grows from the designed
// size to the window's aspect (wider on a 20:9 phone, taller held upright), so the designed
// area always fits, cameras show more of the world and canvases reach the window's edges.
// The headless runner keeps the designed size.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // The screen as it is now.
  static int Width();
  static int Height();
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
  static int DesignedWidth();
  static int DesignedHeight();
  // Sets the designed size, and the screen to it. Sizes of zero or less are ignored.
  static void SetSize(int width, int height);
  // Grows the screen from the designed size to the shape of a window (in any unit). Sizes
  // of zero or less are ignored.
  static void FitWindow(int windowWidth, int windowHeight);
};

}  // namespace engine
