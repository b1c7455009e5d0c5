/*
 * Runs the banner, interstitial and rewarded ads of a test scene against the engine's own ad
 * service, whose outcomes and delays are set by the tests. The fixture swaps in its own services,
 * seeds the lives, loads the scene and then steps services and game together, so the seconds in
 * the tests are simulated and repeatable. Most checks follow one cycle: a load starts with the
 * scene, answers after its delay, the ad is shown and silences the music, and closing it starts
 * the next load. The last group makes the loads fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/UIGraphic.h"
#include "game/common/SavedProgress.h"
#include "game/progress/VidasConTemporizador.h"
#include "game/shell/AdBanner.h"
#include "game/shell/AdInterstitial.h"
#include "game/progress/AdRecompensa.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AdLoadOutcome;
using engine::LogLevel;
namespace saved = game::SavedProgress;

// One step for both the services and the game, so that ad delays and game time advance together.
constexpr float kFrame = 1.0f / 60;

// Loads are answered with an ad after 1 s, the close button comes 2 s into an ad and the reward
// after 1 s. The run lengths in the tests sit just before or after these moments, so changing a
// delay means going through them again.
engine::ServiceSettings AdSettings() {
  engine::ServiceSettings s;
  s.ads.bannerUnitId = "test-banner";
  s.ads.interstitialUnitId = "test-interstitial";
  s.ads.rewardedInterstitialUnitId = "test-rewarded";
  s.ads.bannerKeyword = "platformer";
  s.ads.interstitial = {AdLoadOutcome::Fill, 1.0};
  s.ads.rewardedInterstitial = {AdLoadOutcome::Fill, 1.0};
  s.ads.closeButtonDelay = 2;
  s.ads.rewardAfter = 1;
  return s;
}

class Ads : public ::testing::Test {
 protected:
  // The default argument lets a derived fixture pass other settings. previous_ is declared last,
  // so the services are swapped once the world and the sandbox exist.
  explicit Ads(engine::ServiceSettings settings = AdSettings())
      : previous_(engine::Services::Install(std::make_unique<engine::Services>(std::move(settings)))) {}
  // The destructor body runs before the members are destroyed, so the earlier services are back in
  // place before the sandbox and the world go.
  ~Ads() override { engine::Services::Install(std::move(previous_)); }

  // The store is filled before the scene loads because the lives component reads it then. Settings
  // that affect the first ad load must be changed before this call as well.
  void Load() {
    // 1200 s left before the next life.
    sandbox.Store().SetInt(saved::kVidas, 1);
    sandbox.Store().SetString(saved::kLastLifeTime,
                              engine::Clock::FormatLocal(engine::Clock::Now() - std::chrono::seconds(2400)));
    ASSERT_TRUE(world.Load("shell_ads.json"));
  }
  // Frames as the game runs them: the services' callbacks first, then the frame.
  void Run(float seconds) {
    // Rounds to the nearest whole frame: 0.1 s is 6 frames, where plain truncation could give 5
    // after a float error.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      engine::Services::Get().Pump(kFrame);
      world.runtime.Frame(kFrame);
    }
  }
  engine::AdsService& Service() { return engine::Services::Get().Ads(); }
  // These accessors look the component up on each call, so they follow a scene reload. They
  // dereference the result and are meant for use after Load.
  game::AdInterstitial& Interstitial() { return *world.Object("Anuncios").GetComponent<game::AdInterstitial>(); }
  game::AdRecompensa& Reward() { return *world.Object("Vidas").GetComponent<game::AdRecompensa>(); }
  game::VidasConTemporizador& Lives() { return *world.Object("Vidas").GetComponent<game::VidasConTemporizador>(); }
  bool Shown(const char* path) { return world.Object(path).ActiveSelf(); }
  size_t Lines(LogLevel level, const char* text) { return engine::Log::Count(level, text); }

  testing_support::TestWorld world;
  game_tests::StoreSandbox sandbox;

 private:
  std::unique_ptr<engine::Services> previous_;
};

TEST_F(Ads, TheInterstitialLoadsShowsSilencesTheMusicAndReloadsWhenClosed) {
  Load();
  Run(0.1f);
  EXPECT_EQ(Lines(LogLevel::Info, "Loading interstitial ad."), 1u);
  Interstitial().ShowAd();  // before the first load has answered
  EXPECT_EQ(Lines(LogLevel::Error, "Interstitial ad is not ready yet."), 1u);
  EXPECT_FALSE(Service().IsFullScreenAdShowing());

  Run(1);
  ASSERT_TRUE(Interstitial()._interstitialAd);
  bool loadedLine = false;
  // The fixed part of the line is 39 characters long, so a longer text means that a response
  // really follows it.
  for (const auto& line : engine::Log::Lines())
    loadedLine |= line.text.rfind("Interstitial ad loaded with response : ", 0) == 0 && line.text.size() > 39;
  EXPECT_TRUE(loadedLine);

  Interstitial().ShowAd();
  EXPECT_EQ(Lines(LogLevel::Info, "Showing interstitial ad."), 1u);
  Run(0.1f);
  EXPECT_TRUE(Service().IsFullScreenAdShowing());
  EXPECT_FALSE(Shown("Musica"));
  EXPECT_FALSE(Service().Close());  // the close button is not there yet
  // With the 0.1 s before, the ad has been up for 2.1 s, past the 2 s wait for the close button.
  Run(2);
  EXPECT_TRUE(Service().Close());
  Run(0.1f);
  EXPECT_TRUE(Shown("Musica"));
  EXPECT_EQ(Lines(LogLevel::Info, "Loading interstitial ad."), 2u);
  EXPECT_FALSE(Interstitial()._interstitialAd);  // the shown ad is gone; a new one is coming
  Run(1);
  EXPECT_TRUE(Interstitial()._interstitialAd && Interstitial()._interstitialAd->CanShowAd());
}

TEST_F(Ads, AMarkedCheckpointAsksForTheInterstitialAndPlayGoesOnWhenNoneIsReady) {
  // A 5 s load can't be answered by the time the checkpoint asks, about 1 s after the pass.
  engine::Services::Get().Settings().ads.interstitial.delay = 5;
  Load();
  world.Object("Player").SetPosition({0, 0, 0});
  Run(0.1f);
  Run(0.95f);  // the checkpoint asks one second after the pass, before the load answers
  EXPECT_EQ(Lines(LogLevel::Error, "Interstitial ad is not ready yet."), 1u);
  EXPECT_FALSE(Service().IsFullScreenAdShowing());
  // The checkpoint's text must still go away by itself, which shows that its sequence was not held
  // up by the missing ad.
  Run(1.1f);
  EXPECT_FALSE(Shown("CheckPoint/Texto"));
}

TEST_F(Ads, TheRewardShortensTheWaitForTheNextLifeByTenMinutes) {
  Load();
  // Just past the 1 s load delay, so the ad is ready when the button is pressed.
  Run(1.1f);
  ASSERT_TRUE(Reward()._rewardedInterstitialAd);
  float before = Lives().TiempoRestante();
  world.Object("Vidas").SendMessage("ShowAdReward");  // the reward button
  Run(0.1f);
  EXPECT_FALSE(Shown("Musica"));
  Run(1);  // watched long enough
  // The wait also runs on during the ad: about 1198.9 s before it, less 1.1 s of frames and 600 s
  // of reward, leaves 597.8 s, which the label shows as 09:57.
  EXPECT_NEAR(Lives().TiempoRestante(), before - 600 - 1.1f, 0.05f);
  EXPECT_EQ(world.Object("UI/Temporizador").GetComponent<engine::UIText>()->Text(), "09:57");
  Run(1);
  EXPECT_TRUE(Service().Close());
  Run(0.1f);
  EXPECT_TRUE(Shown("Musica"));
  EXPECT_EQ(Lines(LogLevel::Info, "Loading rewarded interstitial ad."), 2u);
  EXPECT_EQ(Lines(LogLevel::Info, "Destroying rewarded interstitial ad."), 1u);
}

// The loads start at about 0, 0.1 and 0.6 s and answer a second later each, so they overlap. A tap
// doesn't cancel a load that is still under way.
TEST_F(Ads, ATapWithNoAdReadyLoadsAgainAndShowsTheErrorPanelForOneAndAHalfSeconds) {
  Load();
  Run(0.1f);
  world.Object("Vidas").SendMessage("ShowAdReward");
  EXPECT_EQ(Lines(LogLevel::Error, "Rewarded interstitial ad is not ready yet."), 1u);
  EXPECT_EQ(Lines(LogLevel::Info, "Loading rewarded interstitial ad."), 2u);
  EXPECT_TRUE(Shown("UI/Error"));
  EXPECT_EQ(world.Object("UI/Error/Texto").GetComponent<engine::UIText>()->Text(), "Try again later");
  Run(0.5f);
  world.Object("Vidas").SendMessage("ShowAdReward");  // a second tap: its own load and its own panel run
  EXPECT_EQ(Lines(LogLevel::Info, "Loading rewarded interstitial ad."), 3u);
  // The second tap is only 1.05 s old, yet the panel goes: the run begun by the first tap hides
  // it, and the second run does not extend it.
  Run(1.05f);  // 1.5 s after the first tap
  EXPECT_FALSE(Shown("UI/Error"));
  // The three loads answer; only the newest ad is kept, the others are freed.
  Run(1);
  ASSERT_TRUE(Reward()._rewardedInterstitialAd);
  EXPECT_TRUE(Reward()._rewardedInterstitialAd->CanShowAd());
  // Three ads arrived and one is kept, so two were destroyed.
  EXPECT_EQ(Lines(LogLevel::Info, "Destroying rewarded interstitial ad."), 2u);
}

// With the time scale at 0 the panel's timer stands still through 3 s of frames. Once the scale is
// back at 1, its 1.5 s pass within the next 1.6 s.
TEST_F(Ads, TheErrorPanelWaitsInGameTime) {
  Load();
  engine::Time::SetScale(0);
  world.Object("Vidas").SendMessage("ShowAdReward");
  Run(3);
  EXPECT_TRUE(Shown("UI/Error"));
  // The scale is global and not part of the fixture, so it has to be set back here, for later
  // tests as well as for the rest of this one.
  engine::Time::SetScale(1);
  Run(1.6f);
  EXPECT_FALSE(Shown("UI/Error"));
}

TEST_F(Ads, TheBannerLoadsAtTheTopRightWithItsKeywordAndGoesWithItsScene) {
  Load();
  Run(1);
  // Holding a share of the banner keeps the object alive after its scene has gone, so that
  // IsDestroyed can still be asked.
  std::shared_ptr<engine::BannerAd> banner = world.Object("Banner").GetComponent<game::AdBanner>()->_bannerView;
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->UnitId(), "test-banner");
  EXPECT_EQ(banner->Position(), engine::AdPosition::TopRight);
  EXPECT_EQ(banner->Size(), engine::AdSize::Banner());
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(banner->Keywords(), (std::set<std::string>{"platformer"}));
  EXPECT_EQ(Lines(LogLevel::Info, "Creating banner view"), 1u);
  EXPECT_EQ(Lines(LogLevel::Info, "Loading banner ad."), 1u);
  // Loading the same scene again unloads the first one, and its banner must go with it.
  ASSERT_TRUE(world.Load("shell_ads.json"));
  EXPECT_TRUE(banner->IsDestroyed());
}

// One way for a load to fail, with the line that each of the two full-screen ad components must
// log for it.
struct LoadFailure {
  AdLoadOutcome outcome;
  const char* interstitialLine;
  const char* rewardedLine;
};

class AdLoadFailures : public Ads, public ::testing::WithParamInterface<LoadFailure> {
 protected:
  // Static because it runs while the base class's argument is being worked out, before any part of
  // the fixture exists. GetParam is static too, so it can be used there.
  static engine::ServiceSettings Failing(AdLoadOutcome outcome) {
    engine::ServiceSettings s = AdSettings();
    s.ads.interstitial.outcome = outcome;
    s.ads.rewardedInterstitial.outcome = outcome;
    return s;
  }
  AdLoadFailures() : Ads(Failing(GetParam().outcome)) {}
};

// Five seconds is far more than the 1 s delay, so a retry would show up as a second loading line.
TEST_P(AdLoadFailures, AreLoggedOnceAndNotRetried) {
  Load();
  Run(5);
  EXPECT_EQ(Lines(LogLevel::Error, GetParam().interstitialLine), 1u);
  EXPECT_EQ(Lines(LogLevel::Error, GetParam().rewardedLine), 1u);
  EXPECT_EQ(Lines(LogLevel::Info, "Loading interstitial ad."), 1u);
  EXPECT_FALSE(Interstitial()._interstitialAd);
  EXPECT_FALSE(Reward()._rewardedInterstitialAd);
}

// NoFill answers with an error to pass on. Neither answers with no ad and no error, a case the
// components have to report in words of their own.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdLoadFailures,
    ::testing::Values(
        LoadFailure{AdLoadOutcome::NoFill,
                    "Interstitial ad failed to load an ad with error : No fill: no ad is available for this request.",
                    "Rewarded interstitial ad failed to load an ad with error : No fill: no ad is available for this "
                    "request."},
        LoadFailure{AdLoadOutcome::Neither,
                    "Unexpected error: Interstitial load event fired with null ad and null error.",
                    "Unexpected error: Rewarded interstitial load event fired with null ad and null error."}));

}  // namespace
