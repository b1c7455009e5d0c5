#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/NavigationInput.h"
#include "engine/platform/screens/OverlayDrawing.h"
#include "engine/platform/services/Ads.h"

namespace engine {

class DrawList;
using overlay::ScreenRect;

// What the player sees of the ads service over the game, and how ads take the pointer. On a
// phone both are the ad network's own views on top of the game; here every backend composes
// them after the game's frame, so the headless frame shows them too and the pointer rules work
// without a device.
//
// Banners sit at their anchor and take the presses that land on them. A full-screen ad covers
// everything: the game dims behind a panel, a countdown shows where the close button will be,
// and every press belongs to the ad. The close button closes it on a release over it (of a
// press that began on it), and the back key closes it once the button is there.
class AdOverlay {
 public:
  // Ad sizes are in density-independent pixels; the designed screen stands for a phone held
  // sideways, about 410 of them tall.
  static float PixelsPerDp();
  static ScreenRect BannerRect(AdSize size, AdPosition position);
  static ScreenRect FullScreenPanel();
  // Where the countdown shows, and then the close button.
  static ScreenRect CloseButton();

  // Appends the visible banners and then, while one shows, the full-screen ad.
  void Compose(const AdsService& ads, DrawList& out);

  // True once per full-screen ad, the first time this sees it on screen: the window then
  // lets go of whatever the game held (keys, UI presses), as a phone does when an ad opens.
  bool TookScreen(const AdsService& ads);

  // Pointer events in logical pixels. True when the ads take the event, so the game's UI must
  // not see it. A pointer pressed on an ad keeps its moves and release with the ads.
  bool PointerDown(const AdsService& ads, int pointerId, Vec2 screen);
  bool PointerMove(const AdsService& ads, int pointerId) const;
  bool PointerUp(AdsService& ads, int pointerId, Vec2 screen);
  // The back key (Escape): true when a full-screen ad takes it; it closes the ad once the
  // close button shows.
  bool BackPressed(AdsService& ads);
  // Keys and controllers: true while a full-screen ad takes them. Once the close button shows
  // it has the focus, and Submit or Cancel presses it.
  bool Navigate(AdsService& ads, const NavigationCommands& commands);

 private:
  static constexpr int kTrackedPointers = 64;
  bool Holds(int pointerId) const;
  void Hold(int pointerId, bool held);
  static bool OnAnyBanner(const AdsService& ads, Vec2 screen);

  uint64_t heldPointers_ = 0;  // one bit per pointer id pressed on an ad
  int closePointer_ = -1;      // the pointer that pressed the close button, or -1
  bool sawFullScreen_ = false;
};

}  // namespace engine
