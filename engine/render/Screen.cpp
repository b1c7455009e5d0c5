/*
 * Keeps the logical screen size in file-level variables: a designed size, and a current size that
 * grows from it along one axis to match a window's aspect. SetSize replaces both, so a fit made
 * earlier is gone until FitWindow runs again.
 */
#include "engine/render/Screen.h"

#include <cmath>

namespace engine {
namespace {
int gDesignedWidth = Screen::kDefaultWidth;
int gDesignedHeight = Screen::kDefaultHeight;
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
int Screen::DesignedWidth() { return gDesignedWidth; }
int Screen::DesignedHeight() { return gDesignedHeight; }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  gDesignedWidth = gWidth = width;
  gDesignedHeight = gHeight = height;
}

void Screen::FitWindow(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return;
  // A 2400x1080 window on a 1280x720 design gives 720 * 2.222 = 1600 wide, and the 1e-9 keeps
  // rounding noise from making that 1601.
  const double window = static_cast<double>(windowWidth) / windowHeight;
  const double designed = static_cast<double>(gDesignedWidth) / gDesignedHeight;
  // Rounded up, so the screen covers the whole window.
  gWidth = window > designed ? static_cast<int>(std::ceil(gDesignedHeight * window - 1e-9)) : gDesignedWidth;
  gHeight = window < designed ? static_cast<int>(std::ceil(gDesignedWidth / window - 1e-9)) : gDesignedHeight;
}

}  // namespace engine
