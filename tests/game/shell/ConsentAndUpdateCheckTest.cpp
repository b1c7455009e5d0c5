/*
 * Drives the consent form and the update check that a scene starts, with simulated platform
 * services in place of real ones. Each test adjusts the installed services' settings, loads the
 * scene with Start(), then moves services and scene forward together with Run() and reads the
 * results from the services, the components and the log. Settings go in before Start(), because
 * the scene's components make their requests from then on. Services and log are global, so the
 * tests that loop over cases install new services and clear the log for each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/services/Services.h"
#include "game/shell/CheckVersion.h"
#include "game/shell/ConsentManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ConsentStatus;
using engine::LogLevel;
using engine::UpdateAvailability;
using engine::UpdateErrorCode;

constexpr float kFrame = 1.0f / 60;

// Delays short enough to simulate but longer than a few frames: 0.1 s is about six frames, which
// leaves time to look at the state before an answer arrives.
engine::ServiceSettings Quick() {
  engine::ServiceSettings s;
  s.consent.delay = 0.1;
  s.consent.formAnswerDelay = -1;  // only the test answers
  s.update.delay = 0.1;
  s.update.flowDuration = 1;
  return s;
}

class StartUpServices : public ::testing::Test {
 protected:
  // Install() hands back the services it replaces. They are kept here for the whole test, even
  // when a test installs further ones of its own.
  StartUpServices() : previous_(engine::Services::Install(std::make_unique<engine::Services>(Quick()))) {}
  // This body runs before the members are destroyed, so the world is torn down with the earlier
  // services back in place.
  ~StartUpServices() override { engine::Services::Install(std::move(previous_)); }

  void Start() { ASSERT_TRUE(world.Load("shell_services.json")); }
  // Adding 0.5 rounds to the nearest frame count. Without it, a quotient such as 29.99 for half a
  // second would be cut to 29 frames instead of 30.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      // Services move first and by the same step as the scene, so their delays and the scene's
      // time stay in line.
      engine::Services::Get().Pump(kFrame);
      world.runtime.Frame(kFrame);
    }
  }
  // Refers to whichever services are installed at the time of the call, so a reference taken
  // before another Install() must not be used after it.
  engine::ServiceSettings& Settings() { return engine::Services::Get().Settings(); }
  engine::ConsentService& Consent() { return engine::Services::Get().Consent(); }
  engine::AppUpdateService& Updates() { return engine::Services::Get().Updates(); }
  game::ConsentManager& Manager() { return *world.Object("Servicios").GetComponent<game::ConsentManager>(); }
  size_t Errors() { return engine::Log::ErrorCount(); }
  // The log without the runtime's own line for each scene load.
  std::vector<std::string> GameLines() {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Lines())
      if (line.text.rfind("scene loaded: ", 0) != 0) out.emplace_back(line.text);
    return out;
  }

  testing_support::TestWorld world;

 private:
  std::unique_ptr<engine::Services> previous_;
};

TEST_F(StartUpServices, RequiredConsentShowsTheFormAndKeepsAFreshOneForTheButton) {
  Settings().consent.statusAfterUpdate = ConsentStatus::Required;
  Start();
  Run(0.5f);
  ASSERT_TRUE(Consent().IsFormShowing());
  EXPECT_FALSE(Consent().LastRequest().tagForUnderAgeOfConsent);
  // Remembered to tell the form on screen from the one loaded after it is dismissed.
  auto shown = Manager()._consentForm;

  // Stands for the player's answer: the negative formAnswerDelay in Quick() leaves the form open
  // until a test dismisses it.
  ASSERT_TRUE(Consent().DismissForm());
  Run(0.5f);
  EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
  EXPECT_FALSE(Consent().IsFormShowing()) << "obtained: the fresh form is only kept";
  ASSERT_TRUE(Manager()._consentForm);
  EXPECT_NE(Manager()._consentForm, shown);

  Manager().ShowForm();
  EXPECT_TRUE(Consent().IsFormShowing());
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(StartUpServices, ConsentNotRequiredShowsNothingUntilTheButtonAsks) {
  Settings().consent.statusAfterUpdate = ConsentStatus::NotRequired;
  Start();
  Run(1);
  EXPECT_FALSE(Consent().IsFormShowing());
  ASSERT_TRUE(Manager()._consentForm);
  Manager().ShowForm();
  EXPECT_TRUE(Consent().IsFormShowing());
  // Passing false is the refusal, after which personalised ads must be off.
  Consent().DismissForm(false);
  Run(0.5f);
  EXPECT_FALSE(Consent().PersonalisedAdsAllowed());
  Manager().ShowForm();  // the reloaded form
  EXPECT_TRUE(Consent().IsFormShowing());
}

TEST_F(StartUpServices, TheButtonBeforeAnyFormIsLoadedSaysSoAndShowsNothing) {
  // Nothing is pumped between loading the scene and pressing the button, so no form can have
  // arrived yet.
  Start();
  Manager().ShowForm();
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Consent form not loaded yet; nothing to show."), 1u);
  EXPECT_EQ(GameLines().size(), 1u);
  // Three frames, still short of the 0.1 s service delay.
  Run(0.05f);
  EXPECT_FALSE(Consent().IsFormShowing());
}

// One failure is set for each step of the chain: requesting the consent state, loading the form
// and showing it. The service's text must reach the log unchanged, and no later step may add an
// error of its own.
TEST_F(StartUpServices, EachConsentErrorIsOneLineWithTheServicesWordsAndEndsTheChain) {
  struct Case {
    const char* name;
    void (*configure)(engine::ConsentSettings&);
    const char* line;
  };
  const Case cases[] = {
      {"update", [](engine::ConsentSettings& s) { s.updateError = "Sin conexión."; }, "Sin conexión."},
      {"load", [](engine::ConsentSettings& s) { s.loadError = "Formulario no disponible."; },
       "Formulario no disponible."},
      {"show", [](engine::ConsentSettings& s) { s.showError = "No se pudo mostrar."; }, "No se pudo mostrar."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The services installed here are replaced by the next case, while the fixture still holds the
    // ones from before the test and restores them at the end.
    engine::Services::Install(std::make_unique<engine::Services>(Quick()));
    engine::Log::Clear();
    // A required form is shown without a button press, which the "show" case needs to reach its
    // error.
    Settings().consent.statusAfterUpdate = ConsentStatus::Required;
    c.configure(Settings().consent);
    Start();
    Run(2);
    EXPECT_FALSE(Consent().IsFormShowing());
    EXPECT_EQ(engine::Log::Count(LogLevel::Error, c.line), 1u);
    // The line above counts this text alone; the total shows that nothing else failed along with
    // it.
    EXPECT_EQ(Errors(), 1u);
  }
}

TEST_F(StartUpServices, OnlyAnAvailableUpdateStartsTheImmediateFlowAndSilenceOtherwise) {
  for (auto availability : {UpdateAvailability::Unknown, UpdateAvailability::NotAvailable,
                            UpdateAvailability::DeveloperTriggeredUpdateInProgress, UpdateAvailability::Available}) {
    SCOPED_TRACE(static_cast<int>(availability));
    engine::Services::Install(std::make_unique<engine::Services>(Quick()));
    engine::Log::Clear();
    Settings().update.availability = availability;
    Start();
    // 0.3 s is past the 0.1 s check but well inside the 1 s update flow, so a flow that started is
    // still on screen.
    Run(0.3f);
    const bool available = availability == UpdateAvailability::Available;
    auto& check = *world.Object("Servicios").GetComponent<game::CheckVersion>();
    ASSERT_TRUE(check._appUpdateInfoResult);
    EXPECT_EQ(check._appUpdateInfoResult->availability, availability);
    EXPECT_EQ(Updates().StartedUpdates(), available ? 1 : 0);
    EXPECT_EQ(Updates().IsUpdateFlowShowing(), available);
    if (available) {
      EXPECT_TRUE(Updates().LastOptions().immediate);
      EXPECT_FALSE(Updates().LastOptions().allowAssetPackDeletion);
    }
    // Brings the total to 1.5 s, beyond the end of a flow that began soon after the check.
    Run(1.2f);
    EXPECT_FALSE(Updates().IsUpdateFlowShowing());
    // The streamed message is evaluated only when the expectation fails, that is when there is a
    // first line to read.
    EXPECT_TRUE(GameLines().empty()) << GameLines().front();
  }
}

// Covers a failed check, a flow that cannot start and a flow the player cancels. Each must leave
// exactly one error line that ends in the name of the error code.
TEST_F(StartUpServices, AFailingCheckOrUpdateWritesItsErrorCodeAndPlayGoesOn) {
  struct Case {
    const char* name;
    void (*configure)(engine::UpdateSettings&);
    bool cancel;
    const char* line;
  };
  const Case cases[] = {
      {"check", [](engine::UpdateSettings& s) { s.checkError = UpdateErrorCode::NetworkError; }, false,
       "Error checking for app update: NetworkError"},
      {"start", [](engine::UpdateSettings& s) { s.startError = UpdateErrorCode::InternalError; }, false,
       "Error starting app update: InternalError"},
      {"cancelled by the player", [](engine::UpdateSettings&) {}, true, "Error starting app update: UserCancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Services::Install(std::make_unique<engine::Services>(Quick()));
    engine::Log::Clear();
    Settings().update.availability = UpdateAvailability::Available;
    c.configure(Settings().update);
    Start();
    Run(0.3f);
    // Cancelling needs a flow on screen, so it comes after the first 0.3 s and before the flow's 1
    // s has run out.
    if (c.cancel) {
      EXPECT_TRUE(Updates().CancelUpdateFlow());
    }
    Run(1.2f);
    EXPECT_FALSE(Updates().IsUpdateFlowShowing());
    EXPECT_EQ(engine::Log::Count(LogLevel::Error, c.line), 1u);
    EXPECT_EQ(Errors(), 1u);
  }
}

TEST_F(StartUpServices, AnsweredConsentStaysObtainedWhenTheNextSceneAsksAgain) {
  Settings().consent.statusAfterUpdate = ConsentStatus::Required;
  Start();
  Run(0.5f);
  ASSERT_TRUE(Consent().DismissForm());
  Run(0.5f);
  // Only the scene is loaded again. The services stay, and their setting still says Required, so
  // this shows that a new request does not take back an answer already given.
  Start();  // the next scene with a consent manager
  Run(1);
  EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
  EXPECT_FALSE(Consent().IsFormShowing());
  EXPECT_TRUE(Manager()._consentForm);
}

}  // namespace
