/*
 * Checks the simulated ads without waiting in real time: each fixture test adjusts the settings,
 * asks for a load or a show, then pumps the services frame by frame until the simulated delay has
 * passed. Answers and ad events arrive from those pumps, not from inside the call that caused
 * them, so the tests look both right after a call and again after some frames. Ad callbacks append
 * words to one shared list, whose order is what gets compared. The callback queue is also tested
 * on its own, and so is the process-wide instance that a program can swap.
 */
#include <gtest/gtest.h>

#include "engine/platform/services/Services.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// The times are spread out so that steps can be told apart: the rewarded load answers at 1.0 s and
// the interstitial at 1.5 s, and once an ad shows, the reward falls at 4 s, before the close
// button at 5 s. How a banner load behaves is not set here and keeps its defaults.
ServiceSettings TestSettings() {
  ServiceSettings s;
  s.ads.bannerUnitId = "test/banner";
  s.ads.interstitialUnitId = "test/interstitial";
  s.ads.rewardedInterstitialUnitId = "test/rewarded";
  s.ads.bannerKeyword = "platformer";
  s.ads.interstitial = {AdLoadOutcome::Fill, 1.5};
  s.ads.rewardedInterstitial = {AdLoadOutcome::Fill, 1.0};
  s.ads.closeButtonDelay = 5;
  s.ads.rewardAfter = 4;
  return s;
}

class Ads : public ::testing::Test {
 protected:
  // Frames of 1/60 s, as the headless runner pumps them.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count instead of cutting down, so 0.1 s gives 6
    // frames and 1.0 / 60 gives exactly 1 even if the product lands just under a whole number.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) services.Pump(1.0f / 60.0f);
  }

  // Returns null when the load gives no ad. The callback writes to a local by reference, so the
  // answer has to come within the 2 s pumped here; keep the configured delay (1.5 s) below that.
  // Those 2 s also pass for an ad that is already showing.
  std::shared_ptr<InterstitialAd> LoadInterstitial() {
    std::shared_ptr<InterstitialAd> loaded;
    services.Ads().LoadInterstitial(services.Settings().ads.interstitialUnitId, AdRequest(),
                                    [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { loaded = ad; });
    Run(2);
    return loaded;
  }

  // Works like LoadInterstitial, with the same 2 s limit on the delay, here 1.0 s.
  std::shared_ptr<RewardedInterstitialAd> LoadRewarded() {
    std::shared_ptr<RewardedInterstitialAd> loaded;
    services.Ads().LoadRewardedInterstitial(
        services.Settings().ads.rewardedInterstitialUnitId, AdRequest(),
        [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError*) { loaded = ad; });
    Run(2);
    return loaded;
  }

  // A template because both ad types offer the same three hooks. The reward is not among them: it
  // goes to Show as a callback, so tests that want it in the list add it there.
  template <typename Ad>
  void Record(Ad& ad) {
    ad.onOpened = [this] { events.push_back("opened"); };
    ad.onClosed = [this] { events.push_back("closed"); };
    ad.onFailedToShow = [this](const AdError& e) { events.push_back(std::string("failed: ").append(e.message)); };
  }

  Services services{TestSettings()};
  Events events;
};

}  // namespace

// Times add up over the pumps: 0.4 s reaches only "a" at 0.2, and 0.1 s more reaches both entries
// at 0.5, which run in the order they were posted.
TEST(ServiceQueueOrder, DueCallbacksRunEarliestFirstAndNewOnesWaitForTheNextPump) {
  ServiceQueue queue;
  Events order;
  queue.Post(0.5, [&] { order.push_back("b"); });
  queue.Post(0.2, [&] { order.push_back("a"); });
  // Posts again from inside a running callback. Even with no delay the new entry must not run in
  // the same pump, or a callback that keeps reposting itself would never let the pump end.
  queue.Post(0.5, [&] {
    order.push_back("c");
    queue.Post(0, [&] { order.push_back("posted while pumping"); });
  });
  queue.Post(2.0, [&] { order.push_back("late"); });
  queue.Pump(0.4);
  EXPECT_EQ(order, (Events{"a"}));
  queue.Pump(0.1);
  EXPECT_EQ(order, (Events{"a", "b", "c"}));
  // A pump of zero seconds moves no time but still runs what is already due.
  queue.Pump(0);
  EXPECT_EQ(order, (Events{"a", "b", "c", "posted while pumping"}));
  // Only "late" is left: 0.5 s have passed of its 2.0.
  EXPECT_EQ(queue.Pending(), 1u);
}

TEST_F(Ads, LoadsAnswerAfterTheirDelayWithTheConfiguredOutcome) {
  // The ad and the error are expected separately because the Neither outcome answers with both of
  // them null.
  struct Case {
    AdLoadOutcome outcome;
    bool ad;
    std::optional<AdErrorCode> error;
  };
  for (Case c :
       {Case{AdLoadOutcome::Fill, true, std::nullopt}, Case{AdLoadOutcome::Error, false, AdErrorCode::InternalError},
        Case{AdLoadOutcome::NoFill, false, AdErrorCode::NoFill}, Case{AdLoadOutcome::Neither, false, std::nullopt}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    services.Settings().ads.interstitial.outcome = c.outcome;
    services.Settings().ads.rewardedInterstitial.outcome = c.outcome;
    int answers = 0;
    services.Ads().LoadInterstitial("test/interstitial", AdRequest(),
                                    [&](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                                      ++answers;
                                      EXPECT_EQ(ad != nullptr, c.ad);
                                      // An ASSERT leaves only this lambda, not the test; it keeps
                                      // the code below from reading an error that does not match
                                      // the case.
                                      ASSERT_EQ(error != nullptr, c.error.has_value());
                                      if (error) {
                                        EXPECT_EQ(error->code, *c.error);
                                      }
                                      if (ad) {
                                        EXPECT_TRUE(ad->CanShowAd());
                                      }
                                    });
    services.Ads().LoadRewardedInterstitial("test/rewarded", AdRequest(),
                                            [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                                              ++answers;
                                              EXPECT_EQ(ad != nullptr, c.ad);
                                              EXPECT_EQ(error != nullptr, c.error.has_value());
                                            });
    EXPECT_EQ(answers, 0);  // never inside the call
    Run(1.0);
    EXPECT_EQ(answers, 1);  // the rewarded one (1 s)
    // 1.4 s in total, still short of the interstitial's 1.5 s; the next step makes it 1.6 s.
    Run(0.4);
    EXPECT_EQ(answers, 1);
    Run(0.2);
    EXPECT_EQ(answers, 2);
    // A long extra wait shows that each load answers once and not again.
    Run(5);
    EXPECT_EQ(answers, 2);
  }
}

TEST_F(Ads, AnEmptyUnitIdentifierIsAnInvalidRequest) {
  const AdError* seen = nullptr;
  // The error is copied inside the callback, so the check on its code does not depend on the
  // object outliving the call. The pointer is afterwards only compared with null.
  AdError copy{};
  services.Ads().LoadInterstitial("", AdRequest(), [&](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
    EXPECT_EQ(ad, nullptr);
    seen = error;
    if (error) copy = *error;
  });
  Run(2);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(copy.code, AdErrorCode::InvalidRequest);
}

// Show takes the screen at once, while "opened" waits for a pump. The same split holds for Close,
// which frees the screen immediately and reports "closed" later.
TEST_F(Ads, InterstitialOpensClosesAfterTheCloseButtonAndShowsOnlyOnce) {
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  EXPECT_NE(ad->ResponseInfo().find("test/interstitial"), std::string::npos);
  Record(*ad);
  ad->Show();
  EXPECT_TRUE(services.Ads().IsFullScreenAdShowing());
  EXPECT_EQ(services.Ads().ShowingAd(), ad.get());
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_TRUE(events.empty());
  Run(1);
  EXPECT_EQ(events, (Events{"opened"}));
  // The close button is due 5 s after showing and 1 s has passed, which leaves 4. Until it is due,
  // Close refuses and returns false.
  EXPECT_NEAR(services.Ads().SecondsUntilCloseButton(), 4.0, 1e-3);
  EXPECT_FALSE(services.Ads().Close());
  Run(4);
  EXPECT_EQ(services.Ads().SecondsUntilCloseButton(), 0.0);
  EXPECT_TRUE(services.Ads().Close());
  EXPECT_FALSE(services.Ads().IsFullScreenAdShowing());
  Run(0.1);
  EXPECT_EQ(events, (Events{"opened", "closed"}));

  // A used ad reports its failure through the event, and the screen stays free.
  ad->Show();
  Run(0.1);
  EXPECT_EQ(events.back(), "failed: The ad has already been shown.");
  EXPECT_FALSE(services.Ads().IsFullScreenAdShowing());
}

// The steps bracket the reward at 4 s: nothing at 3.9 s, earned at 4.1 s. One more second makes
// 5.1 s, past the close button's 5 s, so Close is accepted.
TEST_F(Ads, RewardIsEarnedAfterWatchingLongEnoughAndBeforeTheClose) {
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](const AdReward&) { events.push_back("reward"); });
  Run(3.9);
  EXPECT_EQ(events, (Events{"opened"}));
  Run(0.2);
  EXPECT_EQ(events, (Events{"opened", "reward"}));
  Run(1);
  ASSERT_TRUE(services.Ads().Close());
  Run(0.1);
  EXPECT_EQ(events, (Events{"opened", "reward", "closed"}));
}

// Nobody calls Close here. With autoClose the ad is still up at 4.9 s and gone at 5.1 s, around
// the 5 s close button, and the reward at 4 s still comes first.
TEST_F(Ads, WithoutAWindowTheSimulatedPlayerClosesTheAdWhenItCan) {
  services.Settings().ads.autoClose = true;
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](const AdReward&) { events.push_back("reward"); });
  Run(4.9);
  EXPECT_TRUE(services.Ads().IsFullScreenAdShowing());
  Run(0.2);
  EXPECT_FALSE(services.Ads().IsFullScreenAdShowing());
  Run(0.1);
  EXPECT_EQ(events, (Events{"opened", "reward", "closed"}));
}

TEST_F(Ads, ClosingARewardedAdBeforeItsRewardGrantsNothing) {
  services.Settings().ads.rewardAfter = 30;
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](const AdReward&) { events.push_back("reward"); });
  Run(5.1);
  ASSERT_TRUE(services.Ads().Close());
  // Pumps well past the 30 s at which the reward would have been due, so one left waiting in the
  // queue would show up in the list.
  Run(60);
  EXPECT_EQ(events, (Events{"opened", "closed"}));
}

TEST_F(Ads, ShowFailsWhileAnotherAdShowsOrWhenConfiguredTo) {
  auto first = LoadInterstitial();
  auto second = LoadRewarded();
  ASSERT_TRUE(first && second);
  // Only the second ad is recorded, so the first one's "opened" does not appear in the list below.
  Record(*second);
  first->Show();
  second->Show(nullptr);
  Run(0.1);
  EXPECT_EQ(events, (Events{"failed: Another full-screen ad is showing."}));
  EXPECT_TRUE(second->CanShowAd());  // still loaded, shows once the screen is free

  // Set after the first ad is already up, so it affects only the third.
  services.Settings().ads.showFails = true;
  auto third = LoadInterstitial();
  ASSERT_TRUE(third);
  Record(*third);
  Run(5);
  // By now the first ad has been up for about 7.1 s (0.1, 2 in the load and 5), so it can be
  // closed. The screen must be free, or the third would fail for the other reason.
  services.Ads().Close();
  third->Show();
  Run(0.1);
  EXPECT_EQ(events.back(), "failed: The ad failed to show.");
}

TEST_F(Ads, DestroyedAdsNeitherShowNorFire) {
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show();
  Run(0.1);
  ad->Destroy();
  EXPECT_FALSE(services.Ads().IsFullScreenAdShowing());
  EXPECT_FALSE(ad->CanShowAd());
  // Runs past the 5 s close button: a destroyed ad reports no "closed" either.
  Run(10);
  EXPECT_EQ(events, (Events{"opened"}));

  // The ad stays on screen while showing even when the game drops its handle.
  auto kept = LoadInterstitial();
  kept->Show();
  // Watches the ad without keeping it alive, so after the reset below only the service can be
  // holding it. It lets go once the ad is closed and the queue has been pumped.
  std::weak_ptr<InterstitialAd> weak = kept;
  kept.reset();
  EXPECT_FALSE(weak.expired());
  Run(5);
  ASSERT_TRUE(services.Ads().Close());
  Run(0.1);
  EXPECT_TRUE(weak.expired());
}

// Filling the request makes the banner visible without a call to Show; Hide and Show then switch
// it with no new load.
TEST_F(Ads, BannerShowsItselfWhenFilledAndCanBeHiddenAndDestroyed) {
  auto banner = services.Ads().CreateBanner("test/banner", AdSize::Banner(), AdPosition::TopRight);
  int loaded = 0;
  banner->onLoaded = [&] { ++loaded; };
  banner->LoadAd(AdRequest().AddKeyword("platformer"));
  EXPECT_FALSE(banner->IsVisible());
  Run(0.6);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(banner->Position(), AdPosition::TopRight);
  EXPECT_EQ(banner->Size(), AdSize::Banner());
  EXPECT_EQ(banner->Keywords(), (std::set<std::string>{"platformer"}));
  int visible = 0;
  services.Ads().ForEachVisibleBanner([&](const BannerAd&) { ++visible; });
  EXPECT_EQ(visible, 1);

  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());

  banner->LoadAd(AdRequest());
  banner->Destroy();
  Run(1);
  EXPECT_EQ(loaded, 1);  // the pending answer died with the banner
  EXPECT_FALSE(banner->IsVisible());
}

TEST_F(Ads, BannerLoadFailureIsReported) {
  services.Settings().ads.banner.outcome = AdLoadOutcome::NoFill;
  auto banner = services.Ads().CreateBanner("test/banner", AdSize::Banner(), AdPosition::Bottom);
  std::vector<AdErrorCode> failures;
  banner->onLoadFailed = [&](const AdError& e) { failures.push_back(e.code); };
  banner->LoadAd(AdRequest());
  Run(1);
  EXPECT_EQ(failures, (std::vector<AdErrorCode>{AdErrorCode::NoFill}));
  EXPECT_FALSE(banner->IsVisible());
}

// The load answers after 0.1 s while initialization, still pending at 0.2 s, completes by 0.6 s.
TEST_F(Ads, InitializationCompletesLaterAndDoesNotHoldBackLoads) {
  int completions = 0;
  services.Ads().Initialize([&] { ++completions; });
  auto loaded = false;
  services.Settings().ads.interstitial.delay = 0.1;
  services.Ads().LoadInterstitial("test/interstitial", AdRequest(),
                                  [&](std::shared_ptr<InterstitialAd> ad, const AdError*) { loaded = ad != nullptr; });
  Run(0.2);
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(services.Ads().IsInitialized());
  EXPECT_EQ(completions, 0);
  Run(0.4);
  EXPECT_TRUE(services.Ads().IsInitialized());
  EXPECT_EQ(completions, 1);
  // Already initialized, yet the callback still waits for the next pump, so callers can rely on it
  // never running inside Initialize.
  services.Ads().Initialize([&] { ++completions; });  // a second component
  EXPECT_EQ(completions, 1);
  Run(1.0 / 60);
  EXPECT_EQ(completions, 2);
}

// Install hands back the instance it replaces; the test puts that one back at the end so that
// later tests in the process do not inherit these settings. With a delay of 0 a single pump is
// enough for the answer.
TEST(ServicesAccess, ProcessWideServicesAreReplaceableAndPumped) {
  auto previous = Services::Install(std::make_unique<Services>(TestSettings()));
  int answers = 0;
  Services::Get().Settings().ads.interstitial.delay = 0;
  Services::Get().Ads().LoadInterstitial("test/interstitial", AdRequest(),
                                         [&](std::shared_ptr<InterstitialAd>, const AdError*) { ++answers; });
  PumpServices(1.0f / 60.0f);
  EXPECT_EQ(answers, 1);
  Services::Install(std::move(previous));
}
