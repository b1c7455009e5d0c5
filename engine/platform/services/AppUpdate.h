#pragma once

#include <memory>

#include "engine/platform/services/ServiceQueue.h"
#include "engine/platform/services/ServiceSettings.h"

namespace engine {

// The game's in-app update layer, an offline simulation of the device store's update
// service: update information, and the immediate (full-screen, blocking) update flow. Both
// answer with operations that game code waits on frame by frame:
//   co_await Until([&] { return info->IsFinished(); });

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  int availableVersionCode = 0;
};

struct AppUpdateOptions {
  bool immediate = true;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions Immediate(bool allowAssetPackDeletion) { return {true, allowAssetPackDeletion}; }
};

class AppUpdateInfoOperation {
 public:
  bool IsFinished() const { return finished_; }
  bool IsSuccessful() const { return finished_ && error_ == UpdateErrorCode::NoError; }
  UpdateErrorCode Error() const { return error_; }
  const AppUpdateInfo& Result() const { return result_; }

 private:
  friend class AppUpdateService;
  bool finished_ = false;
  UpdateErrorCode error_ = UpdateErrorCode::NoError;
  AppUpdateInfo result_;
};

class AppUpdateRequest {
 public:
  // The flow has ended: stop waiting.
  bool IsFinished() const { return finished_; }
  // The update went through. A finished request that is not done carries its error code.
  bool IsDone() const { return done_; }
  UpdateErrorCode Error() const { return error_; }

 private:
  friend class AppUpdateService;
  bool finished_ = false;
  bool done_ = false;
  UpdateErrorCode error_ = UpdateErrorCode::NoError;
};

class AppUpdateService {
 public:
  AppUpdateService(ServiceQueue& queue, const UpdateSettings& settings) : queue_(queue), settings_(settings) {}
  AppUpdateService(const AppUpdateService&) = delete;
  AppUpdateService& operator=(const AppUpdateService&) = delete;

  std::shared_ptr<const AppUpdateInfoOperation> GetAppUpdateInfo();
  std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);

  // What the window draws while the immediate update flow holds the screen.
  bool IsUpdateFlowShowing() const { return flowRequest_ != nullptr; }
  // How far the showing flow is, 0..1.
  double FlowProgress() const;
  // The version the showing flow installs.
  int FlowVersionCode() const { return flowVersionCode_; }
  // The player backs out of the showing flow: its request ends, not done, with UserCancelled.
  // False when no flow is showing.
  bool CancelUpdateFlow();
  const AppUpdateOptions& LastOptions() const { return lastOptions_; }
  int StartedUpdates() const { return startedUpdates_; }

 private:
  ServiceQueue& queue_;
  const UpdateSettings& settings_;
  std::shared_ptr<AppUpdateRequest> flowRequest_;  // the request of the showing flow
  double flowStartedAt_ = 0;
  int flowVersionCode_ = 0;
  unsigned flowGeneration_ = 0;  // a cancel makes the flow's pending end void
  AppUpdateOptions lastOptions_;
  int startedUpdates_ = 0;
};

}  // namespace engine
