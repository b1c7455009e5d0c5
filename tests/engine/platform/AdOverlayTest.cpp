/*
 * Tests how ads are drawn and how they claim input. The fixture owns its own ad services, pumps
 * them in frames of 1/60 s, lets the overlay compose into a draw list and then searches that list
 * for texts and rectangles. Input goes straight to the overlay, whose boolean answer says whether
 * the ads took the event or the game may have it. Closing an ad takes a further pump before its
 * closed event arrives, so the tests run one more frame before checking. The headless test takes
 * the longer way, through installed services and a platform's last frame.
 */
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/screens/AdOverlay.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/services/Services.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/platform/Localization.h"
#include "tests/support/TestWorld.h"

// Heap allocations are counted by tests/support/AllocationCounter: a steady frame of ads must allocate nothing.

using namespace engine;

namespace {

// Every ad is set to fill, so loads succeed. The delay of 5 for the close button is what the
// countdown texts and the Run(5) calls below depend on.
ServiceSettings OverlaySettings() {
  ServiceSettings s;
  s.ads.bannerUnitId = "test/banner";
  s.ads.interstitialUnitId = "test/interstitial";
  s.ads.rewardedInterstitialUnitId = "test/rewarded";
  s.ads.bannerKeyword = "platformer";
  s.ads.banner = {AdLoadOutcome::Fill, 0.5};
  s.ads.interstitial = {AdLoadOutcome::Fill, 0.5};
  s.ads.rewardedInterstitial = {AdLoadOutcome::Fill, 0.5};
  s.ads.closeButtonDelay = 5;
  s.ads.rewardAfter = 5;
  return s;
}

std::vector<std::string> Texts(const DrawList& frame) {
  std::vector<std::string> texts;
  for (const DrawCommand& c : frame)
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
  return texts;
}

// Compares whole strings, not parts, so a label counts only if it was drawn as a single text
// command.
bool Shows(const DrawList& frame, const std::string& text) {
  auto texts = Texts(frame);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

Vec2 Centre(const ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

class AdOverlayTest : public ::testing::Test {
 protected:
  // The overlay speaks the player's language; these tests read it in Spanish.
  void SetUp() override {
    // The banner positions and the size of the dimmed area expected below are worked out for this
    // screen size.
    Screen::SetSize(1280, 720);
    std::vector<std::string> errors;
    Localization::Install(Localization::LoadFolder(std::string(PLATFORMER_CONTENT_DIR) + "/locale", "locale/", errors));
    Localization::Get().SelectLocale(1);
  }

  // Frames of 1/60 s, as the game pumps them.
  void Run(double seconds) {
    // Rounding matters for single frames: 1.0 / 60 * 60 could come out just under 1 and would be
    // cut to no frame at all. Run(2.5) gives 150 frames.
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) services.Pump(1.0f / 60.0f);
  }

  // The banner stays while the test holds it, as the game's banner component holds its own.
  void LoadBanner(AdPosition position = AdPosition::TopRight) {
    banner = Ads().CreateBanner("test/banner", AdSize::Banner(), position);
    banner->LoadAd(AdRequest().AddKeyword("platformer"));
    Run(1);
    ASSERT_TRUE(banner->IsVisible());
  }

  void ShowInterstitial() {
    // The callback writes to this local by reference, so the load must finish during the Run
    // below, before the function returns. The ad goes on showing after this pointer is gone.
    std::shared_ptr<InterstitialAd> loaded;
    Ads().LoadInterstitial("test/interstitial", AdRequest(),
                           [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { loaded = std::move(ad); });
    Run(1);
    ASSERT_TRUE(loaded);
    // Set before Show, so that no close can go uncounted.
    loaded->onClosed = [this] { closedEvents++; };
    loaded->Show();
    Run(1.0 / 60);
  }

  void ShowRewarded() {
    std::shared_ptr<RewardedInterstitialAd> loaded;
    Ads().LoadRewardedInterstitial(
        "test/rewarded", AdRequest(),
        [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError*) { loaded = std::move(ad); });
    Run(1);
    ASSERT_TRUE(loaded);
    loaded->onClosed = [this] { closedEvents++; };
    loaded->Show([](const AdReward&) {});
    Run(1.0 / 60);
  }

  // Rebuilds the one shared frame, so the returned reference and any command taken from it
  // describe only the latest call.
  DrawList& Compose() {
    frame.Begin({0, 0, 0, 1});
    overlay.Compose(Ads(), frame);
    return frame;
  }

  // A press and a release, as the window routes them; true when the ads took both.
  bool Tap(Vec2 down, Vec2 up, int pointer = 0) {
    bool took = overlay.PointerDown(Ads(), pointer, down);
    // The call stands before && took so that it is made even when the previous event was refused.
    // The overlay then always sees a complete press, move and release.
    took = overlay.PointerMove(Ads(), pointer) && took;
    took = overlay.PointerUp(Ads(), pointer, up) && took;
    Run(1.0 / 60);  // delivers the closed event, if any
    return took;
  }

  AdsService& Ads() { return services.Ads(); }

  Services services{OverlaySettings()};
  AdOverlay overlay;
  DrawList frame;
  // Declared after services and therefore destroyed before them.
  std::shared_ptr<BannerAd> banner;
  int closedEvents = 0;
};

TEST_F(AdOverlayTest, BannersSitAtTheirAnchorScaledFromDensityIndependentPixels) {
  // The scale is 720 / 410, about 1.756, so a banner of 320 by 50 becomes about 562 by 87.8
  // pixels. At the top right its x is then 1280 - 562 = 718.
  const float w = 320 * 720.0f / 410, h = 50 * 720.0f / 410;
  struct Case {
    AdPosition position;
    float x, y;
  };
  const Case cases[] = {
      {AdPosition::TopRight, 1280 - w, 0},
      {AdPosition::TopLeft, 0, 0},
      {AdPosition::Top, (1280 - w) / 2, 0},
      {AdPosition::Bottom, (1280 - w) / 2, 720 - h},
      {AdPosition::BottomLeft, 0, 720 - h},
      {AdPosition::BottomRight, 1280 - w, 720 - h},
      {AdPosition::Center, (1280 - w) / 2, (720 - h) / 2},
  };
  for (const Case& c : cases) {
    ScreenRect r = AdOverlay::BannerRect(AdSize::Banner(), c.position);
    EXPECT_FLOAT_EQ(r.x, c.x) << static_cast<int>(c.position);
    EXPECT_FLOAT_EQ(r.y, c.y) << static_cast<int>(c.position);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
  }
}

TEST_F(AdOverlayTest, ABannerShowsOnceFilledWithItsKeywordAndGoesWhenHiddenOrDestroyed) {
  banner = Ads().CreateBanner("test/banner", AdSize::Banner(), AdPosition::TopRight);
  banner->LoadAd(AdRequest().AddKeyword("platformer"));
  EXPECT_EQ(Compose().Size(), 0u) << "nothing shows before the banner is filled";

  Run(1);
  Compose();
  EXPECT_TRUE(Shows(frame, "Anuncio · platformer"));
  EXPECT_TRUE(Shows(frame, "Banner de prueba · test/banner"));
  ScreenRect expected = AdOverlay::BannerRect(AdSize::Banner(), AdPosition::TopRight);
  ASSERT_GT(frame.Size(), 0u);
  // The banner's background is drawn first, so its rectangle must match the computed banner
  // exactly.
  EXPECT_EQ(frame[0].kind, DrawCommand::Kind::Rect);
  EXPECT_FLOAT_EQ(frame[0].x, expected.x);
  EXPECT_FLOAT_EQ(frame[0].w, expected.w);
  for (const DrawCommand& c : frame) {  // everything of the banner stays inside it
    EXPECT_GE(c.x, expected.x);
    EXPECT_LE(c.y + c.h, expected.y + expected.h + 0.01f);
  }

  banner->Hide();
  EXPECT_EQ(Compose().Size(), 0u);
  // Shown again first, so that the empty frame below is due to Destroy and not to the earlier
  // Hide.
  banner->Show();
  banner->Destroy();
  EXPECT_EQ(Compose().Size(), 0u);
}

TEST_F(AdOverlayTest, APressOnABannerIsTheBannersAndOtherPressesAreTheGames) {
  LoadBanner(AdPosition::TopRight);
  const Vec2 onBanner = Centre(AdOverlay::BannerRect(AdSize::Banner(), AdPosition::TopRight));
  EXPECT_TRUE(Tap(onBanner, onBanner));
  // Ownership is decided where the pointer goes down. The release at (100, 600) is far from the
  // banner and is still taken.
  EXPECT_TRUE(Tap(onBanner, {100, 600})) << "a press that began on the banner stays with it";
  EXPECT_FALSE(overlay.PointerDown(Ads(), 0, {100, 600}));
  EXPECT_FALSE(overlay.PointerMove(Ads(), 0));
  EXPECT_FALSE(overlay.PointerUp(Ads(), 0, {100, 600}));
  const Vec2 close = Centre(AdOverlay::CloseButton());
  EXPECT_FALSE(Tap(close, close)) << "with no full-screen ad the close button's place is the game's";
}

TEST_F(AdOverlayTest, AFullScreenAdCountsDownThenShowsItsCloseButton) {
  struct Case {
    const char* name;
    bool rewarded;
    const char* title;
    const char* footer;
  };
  const Case cases[] = {
      {"interstitial", false, "Anuncio", "El juego sigue cuando cierres el anuncio"},
      {"rewarded", true, "Anuncio con recompensa", "Mira el anuncio completo para recibir tu recompensa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pass can start only because the first one closed its ad, which also explains the
    // two closed events at the end.
    c.rewarded ? ShowRewarded() : ShowInterstitial();
    Compose();
    ASSERT_GT(frame.Size(), 0u);
    const DrawCommand& dim = frame[0];  // the whole game, dimmed
    EXPECT_EQ(dim.kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(dim.x, 0);
    EXPECT_EQ(dim.y, 0);
    EXPECT_EQ(dim.w, 1280);
    EXPECT_EQ(dim.h, 720);
    // The bounds are strict: dark enough to set the ad apart, yet never opaque, so the game stays
    // visible behind it.
    EXPECT_GT(dim.color.a, 0.5f);
    EXPECT_LT(dim.color.a, 1.0f);
    EXPECT_TRUE(Shows(frame, c.title));
    EXPECT_TRUE(Shows(frame, c.footer));
    EXPECT_TRUE(Shows(frame, "Cerrar en 5 s"));
    EXPECT_FALSE(Shows(frame, "✕  Cerrar"));

    Run(2.5);
    // About 2.5 seconds remain and the label says 3, so a started second counts as a whole one.
    EXPECT_TRUE(Shows(Compose(), "Cerrar en 3 s"));
    Run(2.5);
    Compose();
    EXPECT_TRUE(Shows(frame, "✕  Cerrar"));
    EXPECT_FALSE(Shows(frame, "Cerrar en 1 s"));

    EXPECT_TRUE(Tap(Centre(AdOverlay::CloseButton()), Centre(AdOverlay::CloseButton())));
    EXPECT_FALSE(Ads().IsFullScreenAdShowing());
    EXPECT_EQ(Compose().Size(), 0u);
  }
  EXPECT_EQ(closedEvents, 2);
}

TEST_F(AdOverlayTest, WhileAFullScreenAdShowsEveryPressIsTheAdsAndOnlyAWholeTapOnCloseClosesIt) {
  LoadBanner();
  ShowInterstitial();
  const Vec2 close = Centre(AdOverlay::CloseButton());
  const ScreenRect panel = AdOverlay::FullScreenPanel();
  const Vec2 onBanner = Centre(AdOverlay::BannerRect(AdSize::Banner(), AdPosition::TopRight));
  // Halfway between the screen's left edge and the panel, at the panel's middle height.
  const Vec2 outsidePanel{panel.x / 2, panel.y + panel.h / 2};

  // Before the button is there, no press closes anything and none reaches the game.
  for (Vec2 p : {close, onBanner, outsidePanel, Centre(panel)}) EXPECT_TRUE(Tap(p, p));
  // Uses its own pointer number, so the press stays open on its own while time runs on.
  EXPECT_TRUE(overlay.PointerDown(Ads(), 3, close));  // held through the moment the button appears
  Run(5);
  ASSERT_EQ(Ads().SecondsUntilCloseButton(), 0);
  EXPECT_TRUE(overlay.PointerUp(Ads(), 3, close));
  Run(1.0 / 60);
  EXPECT_TRUE(Ads().IsFullScreenAdShowing()) << "a press from before the button does not close it";

  struct Case {
    const char* name;
    Vec2 down, up;
    bool closes;
  };
  // The closing case must be last, because the others need the ad still on screen.
  const Case cases[] = {
      {"press on close, release elsewhere", close, Centre(panel), false},
      {"press elsewhere, release on close", Centre(panel), close, false},
      {"press and release outside the panel", outsidePanel, outsidePanel, false},
      {"press and release on close", close, close, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Tap(c.down, c.up, 1));
    EXPECT_EQ(!Ads().IsFullScreenAdShowing(), c.closes);
  }
  EXPECT_EQ(closedEvents, 1);
}

TEST_F(AdOverlayTest, TheBackKeyBelongsToTheAdAndClosesItOnceTheButtonShows) {
  EXPECT_FALSE(overlay.BackPressed(Ads())) << "with no ad, back is the game's";
  ShowRewarded();
  // The key is taken although the countdown is running, so it does not reach the game, but it
  // closes nothing yet.
  EXPECT_TRUE(overlay.BackPressed(Ads()));
  Run(1.0 / 60);
  EXPECT_TRUE(Ads().IsFullScreenAdShowing());
  EXPECT_EQ(closedEvents, 0);
  Run(5);
  EXPECT_TRUE(overlay.BackPressed(Ads()));
  Run(1.0 / 60);
  EXPECT_FALSE(Ads().IsFullScreenAdShowing());
  EXPECT_EQ(closedEvents, 1);
}

TEST_F(AdOverlayTest, APressOnTheAdStaysWithTheAdsAfterItCloses) {
  ShowInterstitial();
  Run(5);
  EXPECT_TRUE(overlay.PointerDown(Ads(), 2, {640, 360}));
  // Closes the ad while pointer 2 is still down, which leaves a press whose owner has gone.
  EXPECT_TRUE(overlay.BackPressed(Ads()));
  Run(1.0 / 60);
  ASSERT_FALSE(Ads().IsFullScreenAdShowing());
  EXPECT_TRUE(overlay.PointerMove(Ads(), 2));
  EXPECT_TRUE(overlay.PointerUp(Ads(), 2, {640, 360})) << "the menu under the ad must not see this release";
  EXPECT_FALSE(overlay.PointerDown(Ads(), 2, {640, 360})) << "the next press is the game's again";
}

TEST_F(AdOverlayTest, TookScreenFiresOncePerFullScreenAd) {
  EXPECT_FALSE(overlay.TookScreen(Ads()));
  LoadBanner();
  EXPECT_FALSE(overlay.TookScreen(Ads())) << "a banner takes nothing from the game";
  ShowInterstitial();
  EXPECT_TRUE(overlay.TookScreen(Ads()));
  // Asking uses up the signal: the first call after an ad appears returns true and the next
  // returns false, although the ad is still up.
  EXPECT_FALSE(overlay.TookScreen(Ads()));
  Run(5);
  overlay.BackPressed(Ads());
  // Closing does not raise the signal. Only the next full-screen ad does.
  EXPECT_FALSE(overlay.TookScreen(Ads()));
  ShowRewarded();
  EXPECT_TRUE(overlay.TookScreen(Ads()));
}

TEST_F(AdOverlayTest, SteadyFramesOfAdsAllocateNothing) {
  LoadBanner();
  ShowRewarded();
  // Services are not pumped here, so the countdown text stays the same from frame to frame.
  auto steadyFrame = [&] {
    Compose();
    overlay.PointerDown(Ads(), 1, {640, 360});
    overlay.PointerMove(Ads(), 1);
    overlay.PointerUp(Ads(), 1, {640, 360});
    overlay.TookScreen(Ads());
  };
  // One frame runs before counting, so that buffers can reach their size and one-time work is not
  // measured.
  steadyFrame();
  const uint64_t before = testing_support::AllocationCount();
  for (int i = 0; i < 10; ++i) steadyFrame();
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  EXPECT_TRUE(Shows(frame, "Cerrar en 5 s"));
}

// The headless frame carries the ads, so runs without a window can see what a player would.
TEST(HeadlessAds, TheLastFrameShowsTheAdsOverTheGame) {
  // This test replaces the global services, because the headless platform gets no service passed
  // in. The previous ones are kept and put back at the end for later tests.
  auto previous = Services::Install(std::make_unique<Services>(OverlaySettings()));
  Screen::SetSize(1280, 720);
  testing_support::TestWorld world;
  Localization::Get().SelectLocale(1);
  ASSERT_TRUE(world.Load("render_showcase.json"));
  NullPlatform headless;
  world.RunOneFrame();
  headless.Present(world.Scene());
  // Stored as a number, since the next Present replaces the frame it was read from.
  const size_t gameCommands = headless.LastFrame().Size();

  auto banner = Services::Get().Ads().CreateBanner("test/banner", AdSize::Banner(), AdPosition::TopRight);
  banner->LoadAd(AdRequest().AddKeyword("platformer"));
  for (int i = 0; i < 60; ++i) Services::Get().Pump(1.0f / 60.0f);
  world.RunOneFrame();
  headless.Present(world.Scene());
  const DrawList& frame = headless.LastFrame();
  ASSERT_GT(frame.Size(), gameCommands);
  EXPECT_TRUE(Shows(frame, "Anuncio · platformer"));
  // Being last in the list means being drawn on top, so the final command must belong to the
  // banner.
  EXPECT_EQ(frame[frame.Size() - 1].kind, DrawCommand::Kind::Text) << "the ads come after the game";
  // Destroyed while the services that created it are still installed.
  banner->Destroy();
  Services::Install(std::move(previous));
}

}  // namespace

TEST_F(AdOverlayTest, KeysAndControllersReachTheCloseButtonOnlyOnceItShows) {
  NavigationCommands submit;
  submit.submitDown = true;
  NavigationCommands back;
  back.cancel = true;
  EXPECT_FALSE(overlay.Navigate(Ads(), submit)) << "no ad: the game keeps its keys";
  ShowInterstitial();
  EXPECT_TRUE(overlay.Navigate(Ads(), submit));
  EXPECT_TRUE(overlay.Navigate(Ads(), back));
  // Six frames are enough to deliver a closed event if either command had wrongly closed the ad.
  Run(0.1);
  EXPECT_TRUE(Ads().IsFullScreenAdShowing()) << "the countdown is still running";
  // Marks keys or a controller as the last input used, the state in which the focus frame is
  // expected.
  Input::SetPointerLastUsed(false);
  Run(5);
  const ScreenRect close = AdOverlay::CloseButton();
  bool framed = false;  // the close button shows the keyboard focus
  // Looks for the top edge of a frame around the button: a rectangle less than 5 high that starts
  // above and to the left of the button and is wider than it.
  for (const DrawCommand& c : Compose())
    framed |= c.kind == DrawCommand::Kind::Rect && c.y < close.y && c.x < close.x && c.w > close.w && c.h < 5;
  EXPECT_TRUE(framed);
  EXPECT_TRUE(overlay.Navigate(Ads(), back));
  Run(1.0 / 60);
  EXPECT_FALSE(Ads().IsFullScreenAdShowing());
  EXPECT_EQ(closedEvents, 1);
}
