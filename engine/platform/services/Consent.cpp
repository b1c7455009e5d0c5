/*
 * Plays the consent dialogue from settings: an information update sets the status and whether a
 * form can be loaded, loading hands out a pooled form, and showing it ends in DismissForm, called
 * from outside or by a timer. DismissForm stores the answer, which RecallAnswer reads back in a
 * later run. Callbacks go out through the queue, so none runs inside the call that asked for it.
 */
#include "engine/platform/services/Consent.h"

#include <algorithm>

#include "engine/platform/Store.h"

namespace engine {
namespace {
// The player's answer is remembered on the device, as consent services do: 1 without and 2
// with personalised ads. Wiping the saved data forgets it, so the form is asked again.
constexpr std::string_view kAnswerKey = "ConsentimientoAnuncios";
constexpr int kNotPersonalised = 1;
constexpr int kPersonalised = 2;
}  // namespace

void ConsentForm::Show(std::function<void(const FormError*)> onDismissed) {
  if (service_) service_->ShowForm(*this, std::move(onDismissed));
}

ConsentService::ConsentService(ServiceQueue& queue, const ConsentSettings& settings)
    : queue_(queue), settings_(settings) {
  constexpr size_t kFormsAhead = 2;  // the one a game holds and the next it loads
  forms_.reserve(kFormsAhead);
  for (size_t i = 0; i < kFormsAhead; ++i) forms_.emplace_back(new ConsentForm(*this));
}

// Forms can outlive the service in the game's hands; with service_ null their Show does nothing
// and drops the callback.
ConsentService::~ConsentService() {
  for (auto& form : forms_) form->service_ = nullptr;
}

// A use count of 1 means only forms_ holds the form; the showing one is also held by showing_, so
// it is not handed out while open.
std::shared_ptr<ConsentForm> ConsentService::FreeForm() {
  for (auto& form : forms_)
    if (form.use_count() == 1) {
      form->shown_ = false;
      return form;
    }
  return forms_.emplace_back(new ConsentForm(*this));
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              std::function<void(const FormError*)> onUpdated) {
  lastRequest_ = parameters;
  queue_.Post(settings_.delay, [this, onUpdated = std::move(onUpdated)] {
    if (!settings_.updateError.empty()) {
      FormError error{1, settings_.updateError};
      if (onUpdated) onUpdated(&error);
      return;
    }
    RecallAnswer();
    if (!answered_) status_ = settings_.statusAfterUpdate;
    formAvailable_ = settings_.formAvailable;
    if (onUpdated) onUpdated(nullptr);
  });
}

void ConsentService::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> onLoaded) {
  queue_.Post(settings_.delay, [this, onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (!formAvailable_) {
      FormError error{2, "No consent form is available; request a consent information update first."};
      onLoaded(nullptr, &error);
      return;
    }
    if (!settings_.loadError.empty()) {
      FormError error{3, settings_.loadError};
      onLoaded(nullptr, &error);
      return;
    }
    onLoaded(FreeForm(), nullptr);
  });
}

void ConsentService::ShowForm(ConsentForm& form, std::function<void(const FormError*)> onDismissed) {
  // Refusals reach the game from a queue pump, never from inside Show.
  auto fail = [&](int code, std::string message) {
    queue_.Post(0, [onDismissed = std::move(onDismissed), error = FormError{code, std::move(message)}] {
      if (onDismissed) onDismissed(&error);
    });
  };
  if (form.shown_) return fail(4, "This consent form has already been shown; load a new one.");
  if (showing_) return fail(5, "Another consent form is showing.");
  if (!settings_.showError.empty()) return fail(6, settings_.showError);
  form.shown_ = true;
  // Keeps the form alive and out of FreeForm until it is dismissed, even if the game drops its own
  // pointer.
  showing_ = form.shared_from_this();
  onDismissed_ = std::move(onDismissed);
  unsigned generation = ++showGeneration_;
  if (settings_.formAnswerDelay >= 0)
    queue_.Post(settings_.formAnswerDelay, [this, generation] {
      // Dismissing raises the counter, so a timer from showing 1 finds 2 and leaves a later form
      // alone. The automatic answer agrees to personalised ads by default.
      if (showGeneration_ == generation) DismissForm();
    });
}

bool ConsentService::DismissForm(bool personalisedAds) {
  if (!showing_) return false;
  showing_.reset();
  ++showGeneration_;
  status_ = settings_.statusAfterForm;
  answered_ = true;
  personalisedAds_ = personalisedAds;
  Store::Get().SetInt(kAnswerKey, personalisedAds ? kPersonalised : kNotPersonalised);
  queue_.Post(0, [onDismissed = std::move(onDismissed_)] {
    if (onDismissed) onDismissed(nullptr);
  });
  // A moved-from std::function has an unspecified state, so it is cleared explicitly.
  onDismissed_ = nullptr;
  return true;
}

void ConsentService::RecallAnswer() {
  if (answered_) return;
  const int answer = Store::Get().GetInt(kAnswerKey);
  // Any value other than 1 or 2 counts as no answer, and the status is left as it was.
  if (answer != kNotPersonalised && answer != kPersonalised) return;
  answered_ = true;
  status_ = settings_.statusAfterForm;
  personalisedAds_ = answer == kPersonalised;
}

}  // namespace engine
