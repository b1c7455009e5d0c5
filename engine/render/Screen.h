#pragma once

namespace engine {

// The designed screen: the size, in logical pixels, that the game is laid out for. Windows of
// other sizes show it scaled, with bars that keep its aspect; the headless runner uses it as it is.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
  // Sizes of zero or less are ignored.
  static void SetSize(int width, int height);
};

}  // namespace engine
