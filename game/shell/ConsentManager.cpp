/*
 * Runs the consent exchange as a chain of callbacks. The first frame requests the consent info, an
 * answer without error loads a form if one is available, and the loaded form opens by itself only
 * when the status is Required. Closing it without error loads the next one. An error is logged and
 * ends the chain at that point, leaving _consentForm as it was.
 */
#include "game/shell/ConsentManager.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/services/Services.h"

namespace game {
namespace {

engine::ConsentService& Consent() { return engine::Services::Get().Consent(); }

}  // namespace

void ConsentManager::Describe(engine::ClassBuilder<ConsentManager>& c) {
  c.Method<&ConsentManager::ShowForm>("ShowForm").Method<&ConsentManager::LoadConsentForm>("LoadConsentForm");
}

// The service answers later, maybe after a scene change: the answers reach this component only
// while it lives.
void ConsentManager::OnFirstFrame() {
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  engine::Ref<ConsentManager> self(this);
  Consent().RequestConsentInfoUpdate(parameters, [self](const engine::FormError* error) {
    if (ConsentManager* manager = self.Get()) manager->OnConsentInfoUpdated(error);
  });
}

void ConsentManager::OnConsentInfoUpdated(const engine::FormError* error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  if (Consent().IsConsentFormAvailable()) LoadConsentForm();
}

void ConsentManager::LoadConsentForm() {
  engine::Ref<ConsentManager> self(this);
  Consent().LoadConsentForm([self](std::shared_ptr<engine::ConsentForm> form, const engine::FormError* error) {
    if (ConsentManager* manager = self.Get()) manager->OnLoadConsentForm(std::move(form), error);
  });
}

void ConsentManager::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> consentForm,
                                       const engine::FormError* error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  _consentForm = std::move(consentForm);
  // Read again after each load, including the reload that follows a closed form: while the status
  // is still Required the new form opens at once, otherwise it is only kept for a later ShowForm.
  if (Consent().Status() == engine::ConsentStatus::Required) ShowForm();
}

void ConsentManager::ShowForm() {
  // Empty until a first load has succeeded, and a bound button can call this earlier than that.
  if (!_consentForm) {
    engine::Log::Info("Consent form not loaded yet; nothing to show.");
    return;
  }
  engine::Ref<ConsentManager> self(this);
  _consentForm->Show([self](const engine::FormError* error) {
    if (ConsentManager* manager = self.Get()) manager->OnShowForm(error);
  });
}

void ConsentManager::OnShowForm(const engine::FormError* error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  LoadConsentForm();
}

}  // namespace game
