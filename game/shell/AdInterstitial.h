#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/services/Ads.h"

namespace game {

// Keeps one full-screen interstitial loaded and shows it on request (marked checkpoints ask).
// The background music is off while the ad is open; a closed ad is replaced by a new load.
class AdInterstitial : public engine::Component {
  ENGINE_CLASS(AdInterstitial, engine::Component)

 public:
  engine::Ref<engine::GameObject> _musicaOff;
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  std::string _adUnitId;  // empty: the interstitial unit of the settings

  void CargarInterstitialAd();
  void DestroyAd();
  void ShowAd();

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void RegisterEventHandlers(engine::InterstitialAd& ad);
};

}  // namespace game
