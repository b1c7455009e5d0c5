/*
 * Simulates an ad network: load requests become delayed tasks on a service queue, whose answers
 * mark a banner as filled or hand a new full-screen ad to the caller. A full-screen ad goes from
 * Ready to Showing to Shown, or to Destroyed from any of these, and the service holds at most one
 * as the ad on screen. Advance adds up that ad's time, which decides when the reward is earned and
 * when Close succeeds. The service tracks its ads through weak pointers; they point back with a
 * raw pointer that its destructor clears.
 */
#include "engine/platform/services/Ads.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// An empty unit id wins over the outcome. Callers handle Neither themselves, since anything but
// NoFill ends here as InternalError.
AdError LoadError(AdLoadOutcome outcome, bool emptyUnitId) {
  if (emptyUnitId) return {AdErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
  if (outcome == AdLoadOutcome::NoFill) return {AdErrorCode::NoFill, "No fill: no ad is available for this request."};
  return {AdErrorCode::InternalError, "Internal error: the ad network did not answer."};
}

}  // namespace

void BannerAd::LoadAd(const AdRequest& request) {
  if (destroyed_ || !service_) return;
  service_->LoadBanner(*this, request);
}

void BannerAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  ++loadGeneration_;
}

// Destroying the ad on screen frees the screen at once and posts no onClosed. A queued onOpened,
// onClosed or reward then finds the ad destroyed and stays silent.
void FullScreenAd::Destroy() {
  if (state_ == State::Destroyed) return;
  state_ = State::Destroyed;
  onEarned_ = nullptr;
  // Last: it may release the final reference to this ad.
  if (service_ && service_->showing_.get() == this) service_->showing_.reset();
}

void FullScreenAd::BeginShow(std::function<void(const AdReward&)> onEarned) {
  if (!service_) return;
  AdsService& service = *service_;
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  std::optional<AdError> failure;
  // The ad's own state is tested before showing_, so a second Show on the open ad reports
  // AlreadyShown, not AnotherAdShowing. A failure leaves the state alone: an ad refused because
  // another is open stays Ready and can be shown later.
  if (state_ == State::Showing || state_ == State::Shown)
    failure = AdError{AdErrorCode::AlreadyShown, "The ad has already been shown."};
  else if (state_ == State::Destroyed) failure = AdError{AdErrorCode::NotReady, "The ad has been destroyed."};
  else if (service.showing_) failure = AdError{AdErrorCode::AnotherAdShowing, "Another full-screen ad is showing."};
  else if (service.settings_.showFails) failure = AdError{AdErrorCode::InternalError, "The ad failed to show."};
  if (failure) {
    service.queue_.Post(0, [self, error = *failure] {
      if (self->onFailedToShow) self->onFailedToShow(error);
    });
    return;
  }
  state_ = State::Showing;
  onEarned_ = std::move(onEarned);
  secondsShown_ = 0;
  rewardGiven_ = false;
  service.showing_ = self;
  service.queue_.Post(0, [self] {
    if (!self->IsDestroyed() && self->onOpened) self->onOpened();
  });
}

// The game may hold ads longer than the service lives; with service_ null, their LoadAd and
// BeginShow return without doing anything.
AdsService::~AdsService() {
  for (auto& weak : banners_)
    if (auto banner = weak.lock()) banner->service_ = nullptr;
  for (auto& weak : fullScreenAds_)
    if (auto ad = weak.lock()) ad->service_ = nullptr;
}

template <typename T>
void AdsService::Prune(std::vector<std::weak_ptr<T>>& ads) {
  std::erase_if(ads, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
}

void AdsService::Initialize(std::function<void()> onComplete) {
  if (initializedAt_ < 0) {
    initializedAt_ = queue_.Now() + settings_.initializationDelay;
    queue_.Post(settings_.initializationDelay, [this] { initialized_ = true; });
  }
  // Waits just for what is left of the first call's delay: with completion due at 12, a call at 11
  // waits 1 second and a call at 15 waits 0.
  queue_.Post(std::max(0.0, initializedAt_ - queue_.Now()), [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerAd> AdsService::CreateBanner(std::string unitId, AdSize size, AdPosition position) {
  std::shared_ptr<BannerAd> banner(new BannerAd(*this, std::move(unitId), size, position));
  Prune(banners_);
  banners_.push_back(banner);
  return banner;
}

std::string AdsService::ResponseInfo(const char* kind, const std::string& unitId, const AdRequest& request) {
  std::string info = std::string("simulated ") + kind + " for unit \"" + unitId + "\", request " +
                     std::to_string(requestCount_) + ", keywords: [";
  bool first = true;
  for (const auto& keyword : request.Keywords()) {
    info += (first ? "\"" : ", \"") + keyword + "\"";
    first = false;
  }
  return info + "]";
}

void AdsService::LoadBanner(BannerAd& banner, const AdRequest& request) {
  ++requestCount_;
  // With two loads pending, the first carries 1 and the banner holds 2, so the first answer is
  // dropped without a callback. A failed reload leaves loaded_ and the keywords of an earlier fill
  // in place.
  unsigned generation = ++banner.loadGeneration_;
  bool emptyUnitId = banner.unitId_.empty();
  AdLoadOutcome outcome = emptyUnitId ? AdLoadOutcome::Error : settings_.banner.outcome;
  queue_.Post(settings_.banner.delay,
              [weak = banner.weak_from_this(), generation, outcome, emptyUnitId, keywords = request.Keywords()] {
                auto ad = weak.lock();
                if (!ad || ad->destroyed_ || ad->loadGeneration_ != generation) return;
                if (outcome == AdLoadOutcome::Fill) {
                  ad->loaded_ = true;
                  ad->keywords_ = keywords;
                  if (ad->onLoaded) ad->onLoaded();
                } else if (outcome != AdLoadOutcome::Neither) {
                  AdError error = LoadError(outcome, emptyUnitId);
                  if (ad->onLoadFailed) ad->onLoadFailed(error);
                }
              });
}

template <typename Ad, typename Callback>
void AdsService::LoadFullScreen(FullScreenAd::Kind kind, const AdLoadSimulation& simulation, std::string unitId,
                                const AdRequest& request, Callback onLoaded) {
  ++requestCount_;
  bool emptyUnitId = unitId.empty();
  AdLoadOutcome outcome = emptyUnitId ? AdLoadOutcome::Error : simulation.outcome;
  std::string info = ResponseInfo(kind == FullScreenAd::Kind::Interstitial ? "interstitial" : "rewarded interstitial",
                                  unitId, request);
  // The outcome was fixed at request time, but the ad is built when the answer runs. The task uses
  // this, so the service must still exist then.
  queue_.Post(simulation.delay, [this, kind, outcome, emptyUnitId, unitId = std::move(unitId), info = std::move(info),
                                 onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (outcome == AdLoadOutcome::Fill) {
      std::shared_ptr<Ad> ad(new Ad(*this, kind, unitId, info));
      Prune(fullScreenAds_);
      fullScreenAds_.push_back(ad);
      // The list holds the ad weakly, so it lives on only if the callback keeps the pointer.
      onLoaded(std::move(ad), nullptr);
    } else if (outcome == AdLoadOutcome::Neither) {
      onLoaded(nullptr, nullptr);
    } else {
      AdError error = LoadError(outcome, emptyUnitId);
      // The error is a local: the pointer is valid only during the callback.
      onLoaded(nullptr, &error);
    }
  });
}

void AdsService::LoadInterstitial(std::string unitId, const AdRequest& request, InterstitialLoadCallback onLoaded) {
  LoadFullScreen<InterstitialAd>(FullScreenAd::Kind::Interstitial, settings_.interstitial, std::move(unitId), request,
                                 std::move(onLoaded));
}

void AdsService::LoadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                          RewardedInterstitialLoadCallback onLoaded) {
  LoadFullScreen<RewardedInterstitialAd>(FullScreenAd::Kind::RewardedInterstitial, settings_.rewardedInterstitial,
                                         std::move(unitId), request, std::move(onLoaded));
}

double AdsService::SecondsUntilCloseButton() const {
  if (!showing_) return 0;
  return std::max(0.0, settings_.closeButtonDelay - showing_->secondsShown_);
}

bool AdsService::Close() {
  if (!showing_ || SecondsUntilCloseButton() > 0) return false;
  // Taking the ad out of showing_ lets another one open before onClosed is delivered.
  std::shared_ptr<FullScreenAd> ad = std::move(showing_);
  showing_.reset();
  ad->state_ = FullScreenAd::State::Shown;
  ad->onEarned_ = nullptr;
  queue_.Post(0, [ad] {
    if (!ad->IsDestroyed() && ad->onClosed) ad->onClosed();
  });
  return true;
}

void AdsService::Advance(double realDelta) {
  if (!showing_) return;
  FullScreenAd& ad = *showing_;
  ad.secondsShown_ += std::max(0.0, realDelta);
  if (ad.kind_ == FullScreenAd::Kind::RewardedInterstitial && !ad.rewardGiven_ &&
      ad.secondsShown_ >= settings_.rewardAfter) {
    ad.rewardGiven_ = true;
    // The callback is copied into the task because Close, perhaps later in this same call, clears
    // onEarned_. Closing before rewardAfter is reached forfeits the reward.
    queue_.Post(0, [self = showing_, onEarned = ad.onEarned_] {
      if (!self->IsDestroyed() && onEarned) onEarned(AdReward{"reward", 1});
    });
  }
  if (settings_.autoClose) Close();
}

}  // namespace engine
