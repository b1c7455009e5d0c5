#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/services/Ads.h"
#include "engine/platform/services/AppUpdate.h"
#include "engine/platform/services/Consent.h"
#include "engine/platform/services/ServiceQueue.h"
#include "engine/platform/services/ServiceSettings.h"

namespace engine {

// The device services of one run (advertising, consent, in-app update), their settings and
// the queue that delivers their callbacks on the main thread.
//
//   app start:   Services::Install(std::make_unique<Services>(settingsFromContent));  // app/Startup
//   every frame: PumpServices(realDelta);   // before Runtime::Frame (FrameLoop does)
//   game code:   Services::Get().Ads().LoadInterstitial(...);
//   tests:       Services::Get().Settings().ads.interstitial.outcome = AdLoadOutcome::NoFill;
class Services {
 public:
  explicit Services(ServiceSettings settings = {});
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The process-wide services. Until the app installs some, services with default settings
  // (which know no ad unit identifiers, so ad loads fail as invalid requests).
  static Services& Get();
  // Makes `services` the process-wide ones and returns the previous ones.
  static std::unique_ptr<Services> Install(std::unique_ptr<Services> services);

  // The behaviour of the simulation; a change applies to every request made after it.
  ServiceSettings& Settings() { return settings_; }
  AdsService& Ads() { return ads_; }
  ConsentService& Consent() { return consent_; }
  AppUpdateService& Updates() { return updates_; }
  ServiceQueue& Queue() { return queue_; }

  // Advances the services by a frame's real time and delivers every callback that is due.
  void Pump(float realDelta);
  // A full-screen ad, the consent form or the immediate update flow covers the game: on a
  // phone the game's time stands still under them.
  bool HoldTheGame() const {
    return ads_.IsFullScreenAdShowing() || consent_.IsFormShowing() || updates_.IsUpdateFlowShowing();
  }

 private:
  ServiceSettings settings_;
  ServiceQueue queue_;
  AdsService ads_;
  ConsentService consent_;
  AppUpdateService updates_;
};

// Once per frame, on the main thread, with the frame's real (unscaled) time.
inline void PumpServices(float realDelta) { Services::Get().Pump(realDelta); }

}  // namespace engine
