#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace app {

// The game in a browser page (the WebAssembly build). The browser owns the frame loop: it
// calls the frame function once per animation frame until that returns false. After each
// frame the save folder, which the page mounts on the browser's storage (web/shell.html),
// is copied there whenever the store's file has changed, so progress survives a reload and
// a closed tab; a copy that fails is one error line until one succeeds again. The page can
// also ask about the game through platformer_probe (what a test or the page itself needs).
class BrowserHost {
 public:
  using Frame = std::function<bool()>;
  // Where a logical screen point is on the page, in CSS pixels from the canvas's corner.
  using ToPage = std::function<engine::Vec2(engine::Vec2)>;

  // Hands the frame loop to the browser and returns at once.
  static void Run(Frame frame, ToPage toPage);
};

}  // namespace app
