#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/services/ServiceQueue.h"
#include "engine/platform/services/ServiceSettings.h"

namespace engine {

class AdsService;

// The game's advertising layer: an offline simulation of a mobile ads network. Loads answer
// after the configured delay with the configured outcome; full-screen ads take the screen
// (the window draws them as an overlay) until the player closes them, which becomes possible
// a few seconds after they open. Every callback and event arrives on the main thread, from
// the service pump, never inside the call that caused it.
//
// Callbacks may arrive after the object that asked for them is gone (a scene change while a
// load is pending): capture weak handles (Ref<T>) in them, not raw pointers.

enum class AdErrorCode { InternalError, InvalidRequest, NoFill, NotReady, AlreadyShown, AnotherAdShowing };

struct AdError {
  AdErrorCode code;
  std::string_view message;  // what the game writes to its log: a fixed text, so failing takes no heap memory
};

// An ad request: the banner adds its targeting keyword to it.
class AdRequest {
 public:
  AdRequest& AddKeyword(std::string keyword) {
    keywords_.insert(std::move(keyword));
    return *this;
  }
  const std::set<std::string>& Keywords() const { return keywords_; }

 private:
  std::set<std::string> keywords_;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int width;  // density-independent pixels
  int height;
  static constexpr AdSize Banner() { return {320, 50}; }
  bool operator==(const AdSize&) const = default;
};

// A banner: created for a unit, loads a request and shows itself when filled (unless hidden).
class BannerAd : public std::enable_shared_from_this<BannerAd> {
 public:
  const std::string& UnitId() const { return unitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  void SetPosition(AdPosition position) { position_ = position; }

  void LoadAd(const AdRequest& request);
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  void Destroy();

  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  // The keywords of the request that filled the banner.
  const std::set<std::string>& Keywords() const { return keywords_; }

  // Optional: the outcome of each load.
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;

 private:
  friend class AdsService;
  BannerAd(AdsService& service, std::string unitId, AdSize size, AdPosition position)
      : service_(&service), unitId_(std::move(unitId)), size_(size), position_(position) {}

  AdsService* service_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  std::set<std::string> keywords_;
  unsigned loadGeneration_ = 0;  // a newer load or a destroy makes pending answers void
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

struct AdReward {
  std::string type;
  int amount;
};

// A loaded interstitial or rewarded interstitial. It can be shown once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class Kind { Interstitial, RewardedInterstitial };
  virtual ~FullScreenAd() = default;

  Kind GetKind() const { return kind_; }
  const std::string& UnitId() const { return unitId_; }
  // True while the ad is loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return state_ == State::Ready && service_; }
  // A text description of the answer that delivered this ad.
  const std::string& ResponseInfo() const { return responseInfo_; }
  void Destroy();
  bool IsDestroyed() const { return state_ == State::Destroyed; }

  // Full-screen events: the ad took the screen; it left the screen; it could not be shown.
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;

 protected:
  FullScreenAd(AdsService& service, Kind kind, std::string unitId, std::string responseInfo)
      : service_(&service), kind_(kind), unitId_(std::move(unitId)), responseInfo_(std::move(responseInfo)) {}
  void BeginShow(std::function<void(const AdReward&)> onEarned);

 private:
  friend class AdsService;
  enum class State { Ready, Showing, Shown, Destroyed };

  AdsService* service_;
  Kind kind_;
  std::string unitId_;
  std::string responseInfo_;
  State state_ = State::Ready;
  std::function<void(const AdReward&)> onEarned_;
  double secondsShown_ = 0;
  bool rewardGiven_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  void Show() { BeginShow(nullptr); }

 private:
  friend class AdsService;
  using FullScreenAd::FullScreenAd;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  // `onEarned` fires when the player has watched long enough to earn the reward.
  void Show(std::function<void(const AdReward&)> onEarned) { BeginShow(std::move(onEarned)); }

 private:
  friend class AdsService;
  using FullScreenAd::FullScreenAd;
};

// A load answer carries an ad or an error; `error` is null when there is none, and (rarely)
// both are null.
using InterstitialLoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
using RewardedInterstitialLoadCallback =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;

class AdsService {
 public:
  AdsService(ServiceQueue& queue, const AdSettings& settings) : queue_(queue), settings_(settings) {}
  ~AdsService();
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // May be called any number of times; each callback fires once initialization is done.
  // Loads may start before it is done.
  void Initialize(std::function<void()> onComplete);
  bool IsInitialized() const { return initialized_; }

  std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size, AdPosition position);
  void LoadInterstitial(std::string unitId, const AdRequest& request, InterstitialLoadCallback onLoaded);
  void LoadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                RewardedInterstitialLoadCallback onLoaded);

  // What the window draws over the game while a full-screen ad is open.
  bool IsFullScreenAdShowing() const { return showing_ != nullptr; }
  const FullScreenAd* ShowingAd() const { return showing_.get(); }
  // Seconds until the close button appears; 0 once it is there (or when nothing shows).
  double SecondsUntilCloseButton() const;
  // The player pressed the close button: false (and nothing happens) before it appears.
  bool Close();
  // Every banner that is currently visible.
  template <typename F>
  void ForEachVisibleBanner(F&& visit) const {
    for (const auto& weak : banners_)
      if (auto banner = weak.lock(); banner && banner->IsVisible()) visit(*banner);
  }

  // Called by the service pump once per frame.
  void Advance(double realDelta);

 private:
  friend class BannerAd;
  friend class FullScreenAd;
  template <typename Ad, typename Callback>
  void LoadFullScreen(FullScreenAd::Kind kind, const AdLoadSimulation& simulation, std::string unitId,
                      const AdRequest& request, Callback onLoaded);
  void LoadBanner(BannerAd& banner, const AdRequest& request);
  std::string ResponseInfo(const char* kind, const std::string& unitId, const AdRequest& request);
  template <typename T>
  static void Prune(std::vector<std::weak_ptr<T>>& ads);

  ServiceQueue& queue_;
  const AdSettings& settings_;
  bool initialized_ = false;
  double initializedAt_ = -1;  // queue time at which initialization completes; < 0 before Initialize
  unsigned requestCount_ = 0;
  std::vector<std::weak_ptr<BannerAd>> banners_;
  std::vector<std::weak_ptr<FullScreenAd>> fullScreenAds_;
  std::shared_ptr<FullScreenAd> showing_;  // kept alive while on screen
};

}  // namespace engine
