#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/services/Ads.h"

namespace game {

// A standard banner at the top-right corner of the screen, loaded as soon as its scene starts
// and gone with the scene.
class AdBanner : public engine::Component {
  ENGINE_CLASS(AdBanner, engine::Component)

 public:
  std::string _adUnitId;  // empty: the banner unit of the settings
  std::shared_ptr<engine::BannerAd> _bannerView;

  void LoadAd();
  void CreateBannerView();
  void DestroyAd();

  void OnFirstFrame() override;
  void OnDestroyed() override;
};

}  // namespace game
