#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/services/ServiceQueue.h"
#include "engine/platform/services/ServiceSettings.h"

namespace engine {

class ConsentService;

// The game's user-consent layer, an offline simulation: it asks whether the player must give
// consent for advertising and provides the consent form. Outcomes and delays come from the
// settings; every callback arrives on the main thread from the service pump. Once the player
// has answered a form, later information updates of the run report consent as obtained, as
// a real service remembers the answer.

struct FormError {
  int code;
  std::string message;  // the service's own description, for the log
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// A loaded consent form. A form is shown once; load a fresh one for the next time.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
 public:
  // `onDismissed` fires when the player has answered the form, with an error or with none.
  void Show(std::function<void(const FormError* error)> onDismissed);
  bool WasShown() const { return shown_; }

 private:
  friend class ConsentService;
  explicit ConsentForm(ConsentService& service) : service_(&service) {}

  ConsentService* service_;
  bool shown_ = false;
};

class ConsentService {
 public:
  ConsentService(ServiceQueue& queue, const ConsentSettings& settings);
  ~ConsentService();
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  // Fires `onUpdated` once, with an error or with none.
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                std::function<void(const FormError* error)> onUpdated);
  ConsentStatus Status() const { return status_; }
  // True once an information update has said a form can be loaded.
  bool IsConsentFormAvailable() const { return formAvailable_; }
  void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)> onLoaded);
  const ConsentRequestParameters& LastRequest() const { return lastRequest_; }

  // What the window draws while the form is open, and the player's answer.
  bool IsFormShowing() const { return showing_ != nullptr; }
  // The player answers the showing form, agreeing to personalised ads or not; the status
  // becomes the configured answer. False when no form is showing.
  bool DismissForm(bool personalisedAds = true);
  // The last answer given in a form (false before any).
  bool PersonalisedAdsAllowed() const { return personalisedAds_; }

 private:
  friend class ConsentForm;
  void ShowForm(ConsentForm& form, std::function<void(const FormError*)> onDismissed);
  // An answer given in an earlier run counts as given.
  void RecallAnswer();
  // A form nobody holds any more, as good as new, or a new one.
  std::shared_ptr<ConsentForm> FreeForm();

  ServiceQueue& queue_;
  const ConsentSettings& settings_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailable_ = false;
  ConsentRequestParameters lastRequest_;
  std::shared_ptr<ConsentForm> showing_;
  std::function<void(const FormError*)> onDismissed_;
  unsigned showGeneration_ = 0;  // the automatic answer belongs to one showing only
  bool personalisedAds_ = false;
  bool answered_ = false;
  // Every form made, kept to be given out again once nobody else holds it: loading a form in
  // play takes the heap only when more are held at once than ever before.
  std::vector<std::shared_ptr<ConsentForm>> forms_;
};

}  // namespace engine
