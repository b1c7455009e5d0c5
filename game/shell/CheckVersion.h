#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/services/AppUpdate.h"

namespace game {

// Asks the store's update service once, when created, whether a newer version exists, and if
// so starts its immediate (full-screen, blocking) update flow. Failures only write their line.
class CheckVersion : public engine::Component {
  ENGINE_CLASS(CheckVersion, engine::Component)

 public:
  engine::AppUpdateService* _appUpdateManager = nullptr;  // the process-wide service
  engine::AppUpdateOptions _appUpdateOptions;
  std::optional<engine::AppUpdateInfo> _appUpdateInfoResult;

  void OnCreated() override;

 private:
  engine::Sequence CheckForUpdate();
  engine::Sequence StartImmediateUpdate();
};

}  // namespace game
