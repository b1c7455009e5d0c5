/*
 * Runs a cycle of loading, showing and reloading one interstitial ad. OnFirstFrame starts the ads
 * service and the first load, the load's callback stores the ad and attaches its handlers, ShowAd
 * presents it, and closing it asks for the next one. The callbacks hold a Ref to the component,
 * since they may run after it is gone.
 */
#include "game/shell/AdInterstitial.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/services/Services.h"

namespace game {

void AdInterstitial::Describe(engine::ClassBuilder<AdInterstitial>& c) {
  c.Field("_musicaOff", &AdInterstitial::_musicaOff)
      .Field("_adUnitId", &AdInterstitial::_adUnitId)
      .Method<&AdInterstitial::CargarInterstitialAd>("CargarInterstitialAd")
      .Method<&AdInterstitial::DestroyAd>("DestroyAd")
      .Method<&AdInterstitial::ShowAd>("ShowAd");
}

void AdInterstitial::OnFirstFrame() {
  engine::Services& services = engine::Services::Get();
  if (_adUnitId.empty()) _adUnitId = services.Settings().ads.interstitialUnitId;
  services.Ads().Initialize([] {});
  CargarInterstitialAd();
}

// Covers an ad already loaded; one still on its way is destroyed by the load callback, which then
// finds its Ref empty.
void AdInterstitial::OnDestroyed() { DestroyAd(); }

void AdInterstitial::CargarInterstitialAd() {
  // The held ad goes before the new request, so until the answer arrives ShowAd has nothing to
  // show and just logs.
  if (_interstitialAd) DestroyAd();
  engine::Log::Info("Loading interstitial ad.");
  // The answer may come after a scene change: it reaches this component only while it lives.
  engine::Ref<AdInterstitial> self(this);
  engine::Services::Get().Ads().LoadInterstitial(
      _adUnitId, engine::AdRequest{},
      [self](const std::shared_ptr<engine::InterstitialAd>& ad, const engine::AdError* error) {
        AdInterstitial* owner = self.Get();
        if (!owner) {  // the scene changed while the load was pending
          if (ad) ad->Destroy();
          return;
        }
        // A failed load stores nothing and starts no retry: another attempt needs a new call to
        // CargarInterstitialAd.
        if (error) {
          engine::Log::Error({"Interstitial ad failed to load an ad with error : ", error->message});
          return;
        }
        if (!ad) {
          engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
          return;
        }
        engine::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
        // Two loads in flight (a load bound to a button) must not leak the first ad.
        if (owner->_interstitialAd) owner->DestroyAd();
        owner->_interstitialAd = ad;
        owner->RegisterEventHandlers(*ad);
      });
}

void AdInterstitial::RegisterEventHandlers(engine::InterstitialAd& ad) {
  engine::Ref<AdInterstitial> self(this);
  ad.onOpened = [self] {
    if (AdInterstitial* owner = self.Get())
      if (engine::GameObject* music = owner->_musicaOff.Get()) music->SetActive(false);
  };
  ad.onClosed = [self] {
    AdInterstitial* owner = self.Get();
    if (!owner) return;
    if (engine::GameObject* music = owner->_musicaOff.Get()) music->SetActive(true);
    owner->CargarInterstitialAd();
  };
}

void AdInterstitial::DestroyAd() {
  // Does nothing without an ad, and the reset below makes a repeated call end here too.
  if (!_interstitialAd) return;
  _interstitialAd->Destroy();
  _interstitialAd.reset();
}

void AdInterstitial::ShowAd() {
  // A missing ad and one that cannot be shown now both end here, without starting a load.
  if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
    engine::Log::Error("Interstitial ad is not ready yet.");
    return;
  }
  engine::Log::Info("Showing interstitial ad.");
  _interstitialAd->Show();
}

}  // namespace game
