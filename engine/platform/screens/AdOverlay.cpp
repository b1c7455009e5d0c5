/*
 * Draws the visible banners and the showing full-screen ad into a draw list, and decides which
 * pointer, key and back events the ads take from the game. Drawing and hit testing share the same
 * rectangle functions, so a press is judged against what is on screen. The ads service keeps the
 * ads and the countdown; the overlay itself remembers only the held pointers, the pointer that
 * pressed the close button and whether an ad was showing at the last TookScreen call.
 */
#include "engine/platform/screens/AdOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

using overlay::Fill;
using overlay::Hex;
using overlay::kDim;
using overlay::kHeader;
using overlay::kHeaderText;
using overlay::kInk;
using overlay::kMuted;
using overlay::kPaper;
using overlay::Label;

// Ads look like the network's own views, not like the game: the device palette and a yellow
// mark, so that nobody takes one for a part of the level or its menus.
constexpr Color kMark = Hex(0xffcd75);
constexpr Color kCountdown = Hex(0x94b0c2);
constexpr Color kCloseButton = Hex(0xb13e53);
constexpr Color kInterstitialArt = Hex(0x41a6f6);
constexpr Color kRewardedArt = Hex(0xef7d57);

constexpr float kDpTall = 410;  // a phone held sideways
constexpr float kPanelMaxW = 880, kPanelMaxH = 560, kPanelMargin = 40;
constexpr float kHeaderH = 64, kArtMargin = 32, kFooterH = 84;
constexpr float kCloseW = 170, kCloseH = 44, kCloseInset = 10;

float ScreenW() { return static_cast<float>(Screen::Width()); }
float ScreenH() { return static_cast<float>(Screen::Height()); }

// Rounds up, so 4.2 shows as 5 and the last fraction of a second as 1, not 0, while the button is
// still withheld. to_chars writes no terminating null, hence the append by range.
void AppendWholeSeconds(std::string& text, double seconds) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(std::ceil(seconds))).ptr;
  text.append(digits, end);
}

// The overlay's own texts, in the player's language.
const NameId kBannerTitle = Localization::CodeKey("ads.banner_title");
const NameId kBannerTest = Localization::CodeKey("ads.banner_test");
const NameId kTitle = Localization::CodeKey("ads.title");
const NameId kTitleRewarded = Localization::CodeKey("ads.title_rewarded");
const NameId kCloseIn = Localization::CodeKey("ads.close_in");
const NameId kSeconds = Localization::CodeKey("ads.seconds");
const NameId kClose = Localization::CodeKey("ads.close");
const NameId kTestAd = Localization::CodeKey("ads.test_ad");
const NameId kFooter = Localization::CodeKey("ads.footer");
const NameId kFooterRewarded = Localization::CodeKey("ads.footer_rewarded");

const std::string& Say(NameId key) { return Localization::Get().Text(key); }

void ComposeBanner(const BannerAd& banner, DrawList& out) {
  const ScreenRect r = AdOverlay::BannerRect(banner.Size(), banner.Position());
  const float mark = r.h * 0.14f, pad = r.h * 0.2f;
  Fill(out, r, kPaper);
  Fill(out, r, kMuted, false);
  Fill(out, {r.x, r.y, mark, r.h}, kMark);
  // For a banner 100 high, mark is 14 and pad 20: the text starts 34 in and is 54 narrower than
  // the banner, which leaves one pad free at the right.
  const float textX = r.x + mark + pad, textW = r.w - mark - 2 * pad;
  std::string& title = Label(out, {textX, r.y + r.h * 0.08f, textW, r.h * 0.52f}, r.h * 0.3f, kInk, TextAlign::Left);
  title.assign(Say(kBannerTitle));
  bool first = true;
  for (const std::string& keyword : banner.Keywords()) {
    // Keywords a and b give "title · a, b"; with none the title stands alone.
    title.append(first ? " · " : ", ").append(keyword);
    first = false;
  }
  Label(out, {textX, r.y + r.h * 0.58f, textW, r.h * 0.32f}, r.h * 0.18f, kMuted, TextAlign::Left)
      .assign(Say(kBannerTest))
      .append(banner.UnitId());
}

void ComposeFullScreen(const FullScreenAd& ad, double secondsUntilClose, DrawList& out) {
  const bool rewarded = ad.GetKind() == FullScreenAd::Kind::RewardedInterstitial;
  const ScreenRect panel = AdOverlay::FullScreenPanel();
  Fill(out, {0, 0, ScreenW(), ScreenH()}, kDim);
  Fill(out, panel, kPaper);
  Fill(out, {panel.x, panel.y, panel.w, kHeaderH}, kHeader);
  Label(out, {panel.x + 24, panel.y, panel.w * 0.5f, kHeaderH}, 26, kHeaderText, TextAlign::Left)
      .assign(Say(rewarded ? kTitleRewarded : kTitle));

  const ScreenRect close = AdOverlay::CloseButton();
  // The input methods accept a close at zero or below, the exact opposite of this test, so the
  // button is drawn just when it can be pressed.
  if (secondsUntilClose > 0) {
    std::string& countdown = Label(out, close, 22, kCountdown, TextAlign::Right);
    countdown.assign(Say(kCloseIn));
    AppendWholeSeconds(countdown, secondsUntilClose);
    countdown.append(Say(kSeconds));
  } else {
    Fill(out, close, kCloseButton);
    Label(out, close, 24, kHeaderText, TextAlign::Center).assign(Say(kClose));
    // The frame marks the focus for players on keys or a controller.
    if (!Input::PointerLastUsed()) overlay::FocusFrame(out, close, kMark);
  }

  // In a panel 560 high the art gets 560 - 64 - 32 - 84 = 380, and the footer label fills the 84
  // left below it.
  const ScreenRect art{panel.x + kArtMargin, panel.y + kHeaderH + kArtMargin, panel.w - 2 * kArtMargin,
                       panel.h - kHeaderH - kArtMargin - kFooterH};
  Fill(out, art, rewarded ? kRewardedArt : kInterstitialArt);
  Label(out, {art.x, art.y, art.w, art.h * 0.62f}, 52, kHeaderText, TextAlign::Center).assign(Say(kTestAd));
  Label(out, {art.x, art.y + art.h * 0.6f, art.w, art.h * 0.2f}, 20, kHeaderText, TextAlign::Center)
      .assign(ad.UnitId());
  Label(out, {art.x, art.y + art.h, art.w, kFooterH}, 22, kInk, TextAlign::Center)
      .assign(Say(rewarded ? kFooterRewarded : kFooter));
}

}  // namespace

// Height alone sets the scale: on a screen 820 high one unit is 2 pixels, whatever the width.
float AdOverlay::PixelsPerDp() { return ScreenH() / kDpTall; }

ScreenRect AdOverlay::BannerRect(AdSize size, AdPosition position) {
  const float w = size.width * PixelsPerDp(), h = size.height * PixelsPerDp();
  const float left = 0, centreX = (ScreenW() - w) * 0.5f, right = ScreenW() - w;
  const float top = 0, centreY = (ScreenH() - h) * 0.5f, bottom = ScreenH() - h;
  switch (position) {
    case AdPosition::Top: return {centreX, top, w, h};
    case AdPosition::Bottom: return {centreX, bottom, w, h};
    case AdPosition::TopLeft: return {left, top, w, h};
    case AdPosition::TopRight: return {right, top, w, h};
    case AdPosition::BottomLeft: return {left, bottom, w, h};
    case AdPosition::BottomRight: return {right, bottom, w, h};
    case AdPosition::Center: return {centreX, centreY, w, h};
  }
  // Reached only by a value that is none of the listed positions.
  return {centreX, centreY, w, h};
}

ScreenRect AdOverlay::FullScreenPanel() {
  // On 1280 by 720 the maximum of 880 by 560 applies, at (200, 80); on 800 by 600 the margins
  // limit it to 720 by 520.
  const float w = std::min(kPanelMaxW, ScreenW() - 2 * kPanelMargin);
  const float h = std::min(kPanelMaxH, ScreenH() - 2 * kPanelMargin);
  return {(ScreenW() - w) * 0.5f, (ScreenH() - h) * 0.5f, w, h};
}

ScreenRect AdOverlay::CloseButton() {
  const ScreenRect panel = FullScreenPanel();
  return {panel.x + panel.w - kCloseW - kCloseInset, panel.y + (kHeaderH - kCloseH) * 0.5f, kCloseW, kCloseH};
}

void AdOverlay::Compose(const AdsService& ads, DrawList& out) {
  // Banners go first, so that the full-screen ad's dimming is laid over them too.
  ads.ForEachVisibleBanner([&out](const BannerAd& banner) { ComposeBanner(banner, out); });
  if (const FullScreenAd* ad = ads.ShowingAd()) ComposeFullScreen(*ad, ads.SecondsUntilCloseButton(), out);
}

// Reports the change from not showing to showing, so it must also be called while no ad shows to
// be ready for the next one.
bool AdOverlay::TookScreen(const AdsService& ads) {
  const bool showing = ads.IsFullScreenAdShowing();
  const bool took = showing && !sawFullScreen_;
  sawFullScreen_ = showing;
  // A close press left over from an earlier ad must not close this one.
  if (took) closePointer_ = -1;
  return took;
}

bool AdOverlay::PointerDown(const AdsService& ads, int pointerId, Vec2 screen) {
  if (ads.IsFullScreenAdShowing()) {
    Hold(pointerId, true);
    // A press made during the countdown does not arm the button, even if it is released after the
    // countdown ends.
    if (ads.SecondsUntilCloseButton() <= 0 && CloseButton().Contains(screen)) closePointer_ = pointerId;
    return true;
  }
  // An offline banner opens nothing, but a press on it is the banner's, never the game's.
  if (!OnAnyBanner(ads, screen)) return false;
  Hold(pointerId, true);
  return true;
}

bool AdOverlay::PointerMove(const AdsService& ads, int pointerId) const {
  return ads.IsFullScreenAdShowing() || Holds(pointerId);
}

bool AdOverlay::PointerUp(AdsService& ads, int pointerId, Vec2 screen) {
  // Read before the hold is cleared and before Close can end the ad; otherwise the very release
  // that closes the ad could pass on to the game.
  const bool taken = ads.IsFullScreenAdShowing() || Holds(pointerId);
  Hold(pointerId, false);
  if (pointerId == closePointer_) {
    closePointer_ = -1;
    // Sliding off before release cancels the press, since closePointer_ is already reset.
    if (CloseButton().Contains(screen)) ads.Close();
  }
  return taken;
}

bool AdOverlay::BackPressed(AdsService& ads) {
  if (!ads.IsFullScreenAdShowing()) return false;
  // During the countdown the key is still taken, but does nothing.
  if (ads.SecondsUntilCloseButton() <= 0) ads.Close();
  return true;
}

bool AdOverlay::Navigate(AdsService& ads, const NavigationCommands& commands) {
  if (!ads.IsFullScreenAdShowing()) return false;
  if ((commands.submitDown || commands.cancel) && ads.SecondsUntilCloseButton() <= 0) ads.Close();
  return true;
}

bool AdOverlay::Holds(int pointerId) const {
  // The range check comes first because shifting a 64-bit value by 64 or more, or by a negative
  // count, is undefined. Ids out of range are never held.
  return pointerId >= 0 && pointerId < kTrackedPointers && (heldPointers_ >> pointerId & 1u);
}

void AdOverlay::Hold(int pointerId, bool held) {
  if (pointerId < 0 || pointerId >= kTrackedPointers) return;
  // The one must be 64 bits wide: a plain int could not be shifted to pointer 40.
  const uint64_t bit = uint64_t{1} << pointerId;
  heldPointers_ = held ? heldPointers_ | bit : heldPointers_ & ~bit;
}

bool AdOverlay::OnAnyBanner(const AdsService& ads, Vec2 screen) {
  bool hit = false;
  // The visit goes on after a hit, so the result is accumulated; a later miss cannot undo it.
  ads.ForEachVisibleBanner(
      [&](const BannerAd& banner) { hit = hit || BannerRect(banner.Size(), banner.Position()).Contains(screen); });
  return hit;
}

}  // namespace engine
