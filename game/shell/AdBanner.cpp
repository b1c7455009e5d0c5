#include "game/shell/AdBanner.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/services/Services.h"

namespace game {

void AdBanner::Describe(engine::ClassBuilder<AdBanner>& c) {
  c.Field("_adUnitId", &AdBanner::_adUnitId)
      .Method<&AdBanner::LoadAd>("LoadAd")
      .Method<&AdBanner::CreateBannerView>("CreateBannerView")
      .Method<&AdBanner::DestroyAd>("DestroyAd");
}

void AdBanner::OnFirstFrame() {
  engine::Services& services = engine::Services::Get();
  if (_adUnitId.empty()) _adUnitId = services.Settings().ads.bannerUnitId;
  services.Ads().Initialize([] {});
  LoadAd();
}

// The banner is an overlay of the device, not a scene object: without this it would stay on
// screen in the next scene and pile up with the next menu's banner.
void AdBanner::OnDestroyed() { DestroyAd(); }

void AdBanner::LoadAd() {
  if (!_bannerView) CreateBannerView();
  engine::AdRequest request;
  request.AddKeyword(engine::Services::Get().Settings().ads.bannerKeyword);
  engine::Log::Info("Loading banner ad.");
  _bannerView->LoadAd(request);
}

void AdBanner::CreateBannerView() {
  engine::Log::Info("Creating banner view");
  if (_bannerView) DestroyAd();
  _bannerView =
      engine::Services::Get().Ads().CreateBanner(_adUnitId, engine::AdSize::Banner(), engine::AdPosition::TopRight);
}

void AdBanner::DestroyAd() {
  if (!_bannerView) return;
  engine::Log::Info("Destroying banner ad.");
  _bannerView->Destroy();
  _bannerView.reset();
}

}  // namespace game
