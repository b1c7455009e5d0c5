/*
 * Takes one rewarded ad through a cycle: the first frame starts a load, a tap shows the ad if it
 * can be shown, and closing it starts the next load. The held ad pointer links these steps: a new
 * load frees the old ad, and the load callback stores the new one and attaches its handlers.
 * Callbacks that need the component capture a Ref and test it when they run, because the component
 * may be gone by then. A tap without a ready ad ends in a new load and a brief error panel.
 */
#include "game/progress/AdRecompensa.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/services/Services.h"
#include "engine/ui/LocalizedText.h"

namespace game {
namespace {
const engine::NameId kTryAgain = engine::Localization::CodeKey("ads.try_again");
}  // namespace

void AdRecompensa::Describe(engine::ClassBuilder<AdRecompensa>& c) {
  c.Field("_musicaOff", &AdRecompensa::_musicaOff)
      .Field("error1", &AdRecompensa::error1)
      .Field("PanelTxt", &AdRecompensa::PanelTxt)
      .Field("_scriptVidas", &AdRecompensa::_scriptVidas)
      .Field("_adUnitId", &AdRecompensa::_adUnitId)
      .Method<&AdRecompensa::CargarRewardAd>("CargarRewardAd")
      .Method<&AdRecompensa::DestroyAd>("DestroyAd")
      .Method<&AdRecompensa::ShowAdReward>("ShowAdReward")
      .Sequence("PanelError", &AdRecompensa::PanelError);
}

void AdRecompensa::OnFirstFrame() {
  _scriptVidas = GetComponent<VidasConTemporizador>();
  if (!_scriptVidas)
    engine::Log::Error("AdRecompensa on " + Owner().Path() + ": no VidasConTemporizador on the same object to reward");
  engine::Services& services = engine::Services::Get();
  if (_adUnitId.empty()) _adUnitId = services.Settings().ads.rewardedInterstitialUnitId;
  services.Ads().Initialize([] {});
  CargarRewardAd();
}

void AdRecompensa::OnDestroyed() {
  if (!_rewardedInterstitialAd) return;
  _rewardedInterstitialAd->Destroy();
  _rewardedInterstitialAd.reset();
}

void AdRecompensa::CargarRewardAd() {
  // The old ad goes before the request is sent, so until the callback delivers a new one a tap
  // takes the error path in ShowAdReward.
  if (_rewardedInterstitialAd) DestroyAd();
  engine::Log::Info("Loading rewarded interstitial ad.");
  engine::Ref<AdRecompensa> self(this);
  engine::Services::Get().Ads().LoadRewardedInterstitial(
      _adUnitId, engine::AdRequest{},
      [self](const std::shared_ptr<engine::RewardedInterstitialAd>& ad, const engine::AdError* error) {
        AdRecompensa* owner = self.Get();
        if (!owner) {  // the scene changed while the load was pending
          if (ad) ad->Destroy();
          return;
        }
        // A failed load starts no retry here; the next tap that finds no ready ad requests another
        // through ShowAdReward.
        if (error) {
          engine::Log::Error({"Rewarded interstitial ad failed to load an ad with error : ", error->message});
          return;
        }
        if (!ad) {
          engine::Log::Error("Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
          return;
        }
        engine::Log::Info("Rewarded interstitial ad loaded with response : " + ad->ResponseInfo());
        // Taps while no ad was ready each started a load: keep the newest ad, free the others.
        if (owner->_rewardedInterstitialAd) owner->DestroyAd();
        // Reached only with a live component and a real ad, so the handlers go on the ad that is
        // kept.
        owner->_rewardedInterstitialAd = ad;
        owner->RegisterEventHandlers(*ad);
      });
}

void AdRecompensa::RegisterEventHandlers(engine::RewardedInterstitialAd& ad) {
  engine::Ref<AdRecompensa> self(this);
  ad.onOpened = [self] {
    if (AdRecompensa* owner = self.Get())
      if (engine::GameObject* music = owner->_musicaOff.Get()) music->SetActive(false);
  };
  // The reward is not given here but in the callback passed to Show; closing only brings the music
  // back and prepares the next ad.
  ad.onClosed = [self] {
    AdRecompensa* owner = self.Get();
    if (!owner) return;
    if (engine::GameObject* music = owner->_musicaOff.Get()) music->SetActive(true);
    owner->CargarRewardAd();
  };
  ad.onFailedToShow = [](const engine::AdError&) {};
}

void AdRecompensa::DestroyAd() {
  if (!_rewardedInterstitialAd) return;
  engine::Log::Info("Destroying rewarded interstitial ad.");
  // Destroy must come before reset, which drops the pointer it is called through.
  _rewardedInterstitialAd->Destroy();
  _rewardedInterstitialAd.reset();
}

void AdRecompensa::ShowAdReward() {
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    engine::Ref<AdRecompensa> self(this);
    // The component and its lives timer are looked up when the reward arrives, not when the ad
    // starts. If either is gone by then, nothing is credited.
    _rewardedInterstitialAd->Show([self](const engine::AdReward&) {
      if (AdRecompensa* owner = self.Get())
        if (VidasConTemporizador* lives = owner->_scriptVidas.Get()) lives->ReducirTiempoContador(kRewardSeconds);
    });
    return;
  }
  // Also reached when an ad is held but cannot be shown; the load then destroys that ad before it
  // asks for another.
  CargarRewardAd();
  engine::Log::Error("Rewarded interstitial ad is not ready yet.");
  StartSequence(PanelError());
  // In the player's language; a label that follows the language keeps doing so.
  if (engine::UIText* text = PanelTxt.Get()) {
    if (auto* localized = text->GetComponent<engine::LocalizedText>()) localized->SetKey(engine::NameText(kTryAgain));
    else text->SetText(engine::Localization::Get().Text(kTryAgain));
  }
}

// The panel is fetched again after the wait, because it may have been destroyed in the meantime.
engine::Sequence AdRecompensa::PanelError() {
  if (engine::GameObject* panel = error1.Get()) panel->SetActive(true);
  co_await engine::Wait(1.5f);
  if (engine::GameObject* panel = error1.Get()) panel->SetActive(false);
}

}  // namespace game
