#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/services/Consent.h"

namespace game {

// Asks the consent service at start-up whether the player must agree to advertising and shows
// the service's form when consent is required; a button can show the form again later. A form
// is shown once, so each dismissed form is replaced by a fresh one for the next ShowForm.
class ConsentManager : public engine::Component {
  ENGINE_CLASS(ConsentManager, engine::Component)

 public:
  std::shared_ptr<engine::ConsentForm> _consentForm;

  void ShowForm();
  void LoadConsentForm();

  void OnFirstFrame() override;

 private:
  void OnConsentInfoUpdated(const engine::FormError* error);
  void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> consentForm, const engine::FormError* error);
  void OnShowForm(const engine::FormError* error);
};

}  // namespace game
