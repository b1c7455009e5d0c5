#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/services/Ads.h"
#include "engine/ui/UIGraphic.h"
#include "game/progress/VidasConTemporizador.h"

namespace game {

// Beside the lives timer: keeps one rewarded interstitial loaded; watching it to the reward
// shortens the wait for the next life by ten minutes. With no ad ready, a tap starts a new
// load and shows "Try again later" on the error panel for 1.5 s.
class AdRecompensa : public engine::Component {
  ENGINE_CLASS(AdRecompensa, engine::Component)

 public:
  static constexpr float kRewardSeconds = 600;

  engine::Ref<engine::GameObject> _musicaOff;
  engine::Ref<engine::GameObject> error1;          // the error panel
  engine::Ref<engine::UIText> PanelTxt;            // its text
  engine::Ref<VidasConTemporizador> _scriptVidas;  // on the same object, found before the first frame
  std::string _adUnitId;                           // empty: the rewarded unit of the settings
  std::shared_ptr<engine::RewardedInterstitialAd> _rewardedInterstitialAd;

  void CargarRewardAd();
  void DestroyAd();
  void ShowAdReward();
  engine::Sequence PanelError();

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void RegisterEventHandlers(engine::RewardedInterstitialAd& ad);
};

}  // namespace game
