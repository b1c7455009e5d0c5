#include "engine/platform/services/AppUpdate.h"

namespace engine {

std::shared_ptr<const AppUpdateInfoOperation> AppUpdateService::GetAppUpdateInfo() {
  auto operation = std::make_shared<AppUpdateInfoOperation>();
  queue_.Post(settings_.delay, [this, operation] {
    operation->finished_ = true;
    operation->error_ = settings_.checkError;
    if (settings_.checkError == UpdateErrorCode::NoError)
      operation->result_ = {settings_.availability, settings_.availableVersionCode};
  });
  return operation;
}

std::shared_ptr<const AppUpdateRequest> AppUpdateService::StartUpdate(const AppUpdateInfo& info,
                                                                      const AppUpdateOptions& options) {
  auto request = std::make_shared<AppUpdateRequest>();
  lastOptions_ = options;
  ++startedUpdates_;
  UpdateErrorCode refusal = UpdateErrorCode::NoError;
  if (info.availability != UpdateAvailability::Available) refusal = UpdateErrorCode::UpdateUnavailable;
  else if (flowShowing_) refusal = UpdateErrorCode::UpdateNotAllowed;
  if (refusal != UpdateErrorCode::NoError) {
    // Refused at once: nothing takes the screen.
    queue_.Post(0, [request, refusal] {
      request->finished_ = true;
      request->error_ = refusal;
    });
    return request;
  }
  UpdateErrorCode error = settings_.startError;
  flowShowing_ = true;
  queue_.Post(settings_.flowDuration, [this, request, error] {
    flowShowing_ = false;
    request->finished_ = true;
    request->done_ = error == UpdateErrorCode::NoError;
    request->error_ = error;
  });
  return request;
}

}  // namespace engine
