/*
 * Simulates the update check and the blocking update flow by handing out shared operation objects
 * at once and filling them in later from queue callbacks. Callers poll those objects, while the
 * service keeps its own reference to the running flow's request in flowRequest_, which also marks
 * the screen as taken. Ending or cancelling the flow clears that pointer.
 */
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
  // Recorded before the checks, so a refused call counts too.
  lastOptions_ = options;
  ++startedUpdates_;
  UpdateErrorCode refusal = UpdateErrorCode::NoError;
  if (info.availability != UpdateAvailability::Available) refusal = UpdateErrorCode::UpdateUnavailable;
  else if (flowRequest_) refusal = UpdateErrorCode::UpdateNotAllowed;
  if (refusal != UpdateErrorCode::NoError) {
    // Refused at once: nothing takes the screen.
    queue_.Post(0, [request, refusal] {
      request->finished_ = true;
      request->error_ = refusal;
    });
    return request;
  }
  UpdateErrorCode error = settings_.startError;
  flowRequest_ = request;
  flowStartedAt_ = queue_.Now();
  flowVersionCode_ = info.availableVersionCode;
  // The first flow gets 1; a cancel raises the counter to 2, so the queued end holding 1 returns
  // without touching the cancelled request or a newer flow.
  const unsigned generation = ++flowGeneration_;
  queue_.Post(settings_.flowDuration, [this, request, error, generation] {
    if (generation != flowGeneration_) return;
    flowRequest_.reset();
    request->finished_ = true;
    request->done_ = error == UpdateErrorCode::NoError;
    request->error_ = error;
  });
  return request;
}

double AppUpdateService::FlowProgress() const {
  if (!flowRequest_) return 0;
  // A zero duration would divide by zero below; otherwise 0.5 s into a 2 s flow gives 0.25.
  if (settings_.flowDuration <= 0) return 1;
  const double progress = (queue_.Now() - flowStartedAt_) / settings_.flowDuration;
  return progress < 0 ? 0 : progress > 1 ? 1 : progress;
}

bool AppUpdateService::CancelUpdateFlow() {
  if (!flowRequest_) return false;
  ++flowGeneration_;
  std::shared_ptr<AppUpdateRequest> request = std::move(flowRequest_);
  flowRequest_.reset();
  queue_.Post(0, [request] {
    request->finished_ = true;
    request->done_ = false;
    request->error_ = UpdateErrorCode::UserCancelled;
  });
  return true;
}

}  // namespace engine
