/*
 * Asks the platform's update service whether an update is available and, if so, starts an
 * immediate one. OnCreated sets the manager and the options before it starts CheckForUpdate,
 * because the sequences rely on them. Errors are logged and nothing is retried.
 */
#include "game/shell/CheckVersion.h"

#include <memory>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/services/Services.h"

namespace game {

void CheckVersion::Describe(engine::ClassBuilder<CheckVersion>& c) {
  c.Sequence("CheckForUpdate", &CheckVersion::CheckForUpdate)
      .Sequence("StartImmediateUpdate", &CheckVersion::StartImmediateUpdate);
}

void CheckVersion::OnCreated() {
  _appUpdateManager = &engine::Services::Get().Updates();
  _appUpdateOptions = engine::AppUpdateOptions::Immediate(false);
  StartSequence(CheckForUpdate());
}

engine::Sequence CheckVersion::CheckForUpdate() {
  // The sequence's own variable keeps the operation alive; the wait's predicate only looks at it
  // (with GCC 12 a shared_ptr captured in an awaited predicate is released twice).
  std::shared_ptr<const engine::AppUpdateInfoOperation> operation = _appUpdateManager->GetAppUpdateInfo();
  const engine::AppUpdateInfoOperation* checking = operation.get();
  co_await engine::Until([checking] { return checking->IsFinished(); });
  // A failed check ends the sequence here, before the result is read, and no update is started.
  if (!operation->IsSuccessful()) {
    engine::Log::Error(std::string("Error checking for app update: ") +
                       engine::UpdateErrorCodeName(operation->Error()));
    co_return;
  }
  // Stored in the member before the next sequence starts, since StartImmediateUpdate dereferences
  // it.
  _appUpdateInfoResult = operation->Result();
  if (_appUpdateInfoResult->availability == engine::UpdateAvailability::Available)
    StartSequence(StartImmediateUpdate());
}

engine::Sequence CheckVersion::StartImmediateUpdate() {
  // Held by the sequence across the wait, like the operation in CheckForUpdate, while the
  // predicate looks through a plain pointer.
  std::shared_ptr<const engine::AppUpdateRequest> request =
      _appUpdateManager->StartUpdate(*_appUpdateInfoResult, _appUpdateOptions);
  const engine::AppUpdateRequest* starting = request.get();
  co_await engine::Until([starting] { return starting->IsFinished(); });
  // Finished does not mean done: a request can finish with an error, whose code is logged here.
  if (!request->IsDone())
    engine::Log::Error(std::string("Error starting app update: ") + engine::UpdateErrorCodeName(request->Error()));
}

}  // namespace game
