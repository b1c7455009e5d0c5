/*
 * Plays through the consent form and the in-app update against simulated services, with time moved
 * by pumping frames. The settings decide what the simulated platform answers and how long it
 * takes. Consent goes through callbacks in a fixed chain: request the information, load a form,
 * show it, have it dismissed; each step leaves a line in a shared list. Updates instead hand back
 * a request object that the tests poll until it is finished. Some tests replace the services or
 * the saved data midway to act out a new start of the game.
 */
#include <gtest/gtest.h>

#include "engine/platform/Store.h"
#include "engine/platform/services/Services.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// The services sit behind a pointer so that a test can replace them midway. The accessors look
// them up on each call; a reference kept from before a replacement would dangle.
class DeviceServices : public ::testing::Test {
 protected:
  // Rounds to whole frames of 1/60 s, so 0.1 s is 6 frames and 1.0 / 60 is one.
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) services->Pump(1.0f / 60.0f);
  }
  ConsentSettings& ConsentSim() { return services->Settings().consent; }
  UpdateSettings& UpdateSim() { return services->Settings().update; }
  ConsentService& Consent() { return services->Consent(); }

  // Makes a callback that logs its outcome: a null error gives "updated: ok", an error gives
  // "updated: Network unreachable." The label is captured by value because the callback runs after
  // this function has returned.
  std::function<void(const FormError*)> Note(std::string what) {
    return [this, what](const FormError* e) { events.push_back(what + (e ? ": " + e->message : ": ok")); };
  }
  // Asks for the form even when the information update failed, so the list also shows how the load
  // reacts to that. Returns null if no form came. The load's callback writes to a local by
  // reference, so its answer must arrive within the second pumped here.
  std::shared_ptr<ConsentForm> UpdateAndLoad() {
    Consent().RequestConsentInfoUpdate({}, Note("updated"));
    Run(1);
    std::shared_ptr<ConsentForm> form;
    Consent().LoadConsentForm([&](std::shared_ptr<ConsentForm> f, const FormError* e) {
      form = f;
      events.push_back(e ? "load: " + e->message : "loaded");
    });
    Run(1);
    return form;
  }

  std::unique_ptr<Services> services = std::make_unique<Services>();
  Events events;
};

}  // namespace

TEST_F(DeviceServices, ConsentRequiredShowsAFormThatThePlayerAnswers) {
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  // A negative delay means that no simulated player answers: the form stays up, here for 30 s,
  // until DismissForm is called.
  ConsentSim().formAnswerDelay = -1;
  EXPECT_EQ(Consent().Status(), ConsentStatus::Unknown);
  EXPECT_FALSE(Consent().IsConsentFormAvailable());
  auto form = UpdateAndLoad();
  ASSERT_TRUE(form);
  EXPECT_EQ(events, (Events{"updated: ok", "loaded"}));
  EXPECT_EQ(Consent().Status(), ConsentStatus::Required);
  EXPECT_FALSE(Consent().LastRequest().tagForUnderAgeOfConsent);

  form->Show(Note("dismissed"));
  EXPECT_TRUE(Consent().IsFormShowing());
  Run(30);
  EXPECT_TRUE(Consent().IsFormShowing());  // waits for the player
  EXPECT_TRUE(Consent().DismissForm());
  EXPECT_FALSE(Consent().IsFormShowing());
  Run(0.1);
  EXPECT_EQ(events.back(), "dismissed: ok");
  EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
  // With no form on screen there is nothing to dismiss, and the call says so with false.
  EXPECT_FALSE(Consent().DismissForm());

  // A form is shown once; the game loads a fresh one for the next time.
  form->Show(Note("again"));
  Run(0.1);
  EXPECT_EQ(events.back(), "again: This consent form has already been shown; load a new one.");
}

// A game loads a form in every scene: a form shown and let go comes back as new, and loading
// one in play takes no heap memory, while a form someone still holds is never given out again.
TEST_F(DeviceServices, ALoadedFormIsFreshAndLoadingOneAgainAllocatesNothing) {
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  ConsentSim().formAnswerDelay = 0;
  auto first = UpdateAndLoad();
  ASSERT_TRUE(first);
  first->Show(Note("dismissed"));
  Run(0.1);
  ASSERT_TRUE(first->WasShown());
  // Kept only to compare addresses later; it is not dereferenced after the handle is released.
  ConsentForm* const shownBefore = first.get();
  // Drops the test's handle, which is what allows the service to give this form out again.
  first.reset();

  std::shared_ptr<ConsentForm> kept, next;
  // Does not use Note, whose strings could allocate and spoil the count. The callback captures a
  // single reference, small enough that std::function normally needs no heap for it.
  auto load = [&](std::shared_ptr<ConsentForm>& into) {
    Consent().LoadConsentForm([&into](std::shared_ptr<ConsentForm> f, const FormError*) { into = std::move(f); });
    Run(1);
  };
  // Counting starts after one full round of load and show, so memory taken by that first use is
  // not included.
  const uint64_t before = testing_support::AllocationCount();
  load(kept);
  load(next);
  EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  ASSERT_TRUE(kept && next);
  EXPECT_NE(kept, next);
  EXPECT_FALSE(kept->WasShown());
  EXPECT_FALSE(next->WasShown());
  // One of the two is the earlier form, reset for reuse. Which one is left open; what matters is
  // that both count as not shown and that they differ, since the first was still held during the
  // second load.
  EXPECT_TRUE(kept.get() == shownBefore || next.get() == shownBefore);
  events.clear();
  kept->Show(Note("shown again"));
  Run(0.1);
  EXPECT_EQ(events, (Events{"shown again: ok"}));
}

TEST_F(DeviceServices, ConsentNotRequiredStillLoadsAFormThatCanBeShown) {
  ConsentSim().statusAfterUpdate = ConsentStatus::NotRequired;
  // The player answers 2 s after the form appears: it is still up at 1.9 s and gone at 2.1 s.
  ConsentSim().formAnswerDelay = 2;
  auto form = UpdateAndLoad();
  ASSERT_TRUE(form);
  EXPECT_EQ(Consent().Status(), ConsentStatus::NotRequired);
  form->Show(Note("dismissed"));
  Run(1.9);
  EXPECT_TRUE(Consent().IsFormShowing());
  Run(0.2);  // the simulated player answers by themselves
  EXPECT_FALSE(Consent().IsFormShowing());
  EXPECT_EQ(events.back(), "dismissed: ok");
}

TEST_F(DeviceServices, ConsentErrorsEndTheChainWithTheServicesDescription) {
  // Each case changes one setting and lists the full log it should leave. A failed update and a
  // missing form end in the same load message, since either way there is no form to load.
  struct Case {
    const char* name;
    std::function<void(ConsentSettings&)> configure;
    Events expected;
  };
  const std::vector<Case> cases = {
      {"update fails",
       [](ConsentSettings& s) { s.updateError = "Network unreachable."; },
       {"updated: Network unreachable.",
        "load: No consent form is available; request a consent information update first."}},
      {"no form",
       [](ConsentSettings& s) { s.formAvailable = false; },
       {"updated: ok", "load: No consent form is available; request a consent information update first."}},
      {"load fails",
       [](ConsentSettings& s) { s.loadError = "Form unavailable."; },
       {"updated: ok", "load: Form unavailable."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh services for each case, so neither settings nor consent state carry over from the one
    // before.
    services = std::make_unique<Services>();
    events.clear();
    c.configure(ConsentSim());
    auto form = UpdateAndLoad();
    EXPECT_FALSE(form);
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(DeviceServices, ConsentShowErrorIsReportedAndNothingShows) {
  ConsentSim().showError = "The form could not be presented.";
  auto form = UpdateAndLoad();
  ASSERT_TRUE(form);
  form->Show(Note("dismissed"));
  // The form never takes the screen, but the error still arrives through the callback on a later
  // pump.
  EXPECT_FALSE(Consent().IsFormShowing());
  Run(0.1);
  EXPECT_EQ(events.back(), "dismissed: The form could not be presented.");
}

// The check is still open after 0.4 s and finished after 0.6 s, whatever the availability.
// NotAvailable is a successful answer too, not an error.
TEST_F(DeviceServices, UpdateInformationReportsEachAvailability) {
  for (auto availability : {UpdateAvailability::Unknown, UpdateAvailability::NotAvailable,
                            UpdateAvailability::Available, UpdateAvailability::DeveloperTriggeredUpdateInProgress}) {
    UpdateSim().availability = availability;
    auto info = services->Updates().GetAppUpdateInfo();
    EXPECT_FALSE(info->IsFinished());
    Run(0.4);
    EXPECT_FALSE(info->IsFinished());
    Run(0.2);
    ASSERT_TRUE(info->IsFinished());
    EXPECT_TRUE(info->IsSuccessful());
    EXPECT_EQ(info->Result().availability, availability);
  }
}

// A failed check still finishes; IsSuccessful tells the two apart, so test it before using the
// result.
TEST_F(DeviceServices, UpdateCheckFailureCarriesANamedErrorCode) {
  UpdateSim().checkError = UpdateErrorCode::NetworkError;
  auto info = services->Updates().GetAppUpdateInfo();
  Run(1);
  ASSERT_TRUE(info->IsFinished());
  EXPECT_FALSE(info->IsSuccessful());
  EXPECT_STREQ(UpdateErrorCodeName(info->Error()), "NetworkError");
}

TEST_F(DeviceServices, ImmediateUpdateHoldsTheScreenThenReportsItsOutcome) {
  UpdateSim().availability = UpdateAvailability::Available;
  UpdateSim().flowDuration = 2;
  auto info = services->Updates().GetAppUpdateInfo();
  Run(1);
  // The flow takes the screen inside this call, and the request stays open until the 2 s set above
  // are over: unfinished at 1.9 s, finished at 2.1 s.
  auto request = services->Updates().StartUpdate(info->Result(), AppUpdateOptions::Immediate(false));
  EXPECT_FALSE(services->Updates().LastOptions().allowAssetPackDeletion);
  EXPECT_TRUE(services->Updates().IsUpdateFlowShowing());
  Run(1.9);
  EXPECT_FALSE(request->IsFinished());
  Run(0.2);
  ASSERT_TRUE(request->IsFinished());
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(services->Updates().IsUpdateFlowShowing());

  // The error is reported when the flow ends. The request is then finished but not done:
  // IsFinished says that it is over, IsDone that it worked.
  UpdateSim().startError = UpdateErrorCode::UserCancelled;
  auto cancelled = services->Updates().StartUpdate(info->Result(), AppUpdateOptions::Immediate(false));
  Run(2.1);
  ASSERT_TRUE(cancelled->IsFinished());
  EXPECT_FALSE(cancelled->IsDone());
  EXPECT_STREQ(UpdateErrorCodeName(cancelled->Error()), "UserCancelled");
}

TEST_F(DeviceServices, UpdateWithoutAnAvailableVersionIsRefusedAtOnce) {
  // Builds the information by hand, without a check. The refusal shows no flow but is delivered on
  // the next pump rather than inside the call.
  auto request = services->Updates().StartUpdate(AppUpdateInfo{UpdateAvailability::NotAvailable, 0},
                                                 AppUpdateOptions::Immediate(false));
  EXPECT_FALSE(services->Updates().IsUpdateFlowShowing());
  Run(1.0 / 60);
  ASSERT_TRUE(request->IsFinished());
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Error(), UpdateErrorCode::UpdateUnavailable);
}

TEST_F(DeviceServices, AnAnsweredFormKeepsConsentObtainedForTheRestOfTheRun) {
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  ConsentSim().formAnswerDelay = -1;
  auto form = UpdateAndLoad();
  ASSERT_TRUE(form);
  form->Show(Note("dismissed"));
  // Passing false turns personalised ads down. That is still an answer, so the status becomes
  // Obtained all the same.
  EXPECT_TRUE(Consent().DismissForm(false));
  EXPECT_FALSE(Consent().PersonalisedAdsAllowed());
  // The settings still say Required for after an update; the answer already given takes precedence
  // over them.
  Consent().RequestConsentInfoUpdate({}, Note("asked again"));
  Run(1);
  EXPECT_EQ(events.back(), "asked again: ok");
  EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
}

TEST_F(DeviceServices, ThePlayerCanBackOutOfTheImmediateUpdate) {
  UpdateSim().availability = UpdateAvailability::Available;
  UpdateSim().flowDuration = 2;
  auto info = services->Updates().GetAppUpdateInfo();
  Run(1);
  // No flow is running yet, so there is nothing to cancel.
  EXPECT_FALSE(services->Updates().CancelUpdateFlow());
  auto request = services->Updates().StartUpdate(info->Result(), AppUpdateOptions::Immediate(false));
  Run(1);
  // One of the flow's 2 s has passed. A frame moves the progress by about 0.008, so the tolerance
  // allows for two frames.
  EXPECT_NEAR(services->Updates().FlowProgress(), 0.5, 0.02);
  EXPECT_EQ(services->Updates().FlowVersionCode(), UpdateSim().availableVersionCode);
  EXPECT_TRUE(services->Updates().CancelUpdateFlow());
  EXPECT_FALSE(services->Updates().IsUpdateFlowShowing());
  Run(2);  // the flow's own end no longer comes
  ASSERT_TRUE(request->IsFinished());
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Error(), UpdateErrorCode::UserCancelled);
}

TEST_F(DeviceServices, AnAnswerGivenInAnEarlierRunIsRememberedUntilTheSavedDataIsWiped) {
  // Uses a store in memory so that the test neither reads nor changes the real saved data; the
  // previous one goes back at the end.
  auto previous = Store::Install(Store::InMemory());
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  ConsentSim().formAnswerDelay = -1;
  auto form = UpdateAndLoad();
  ASSERT_TRUE(form);
  form->Show(Note("dismissed"));
  EXPECT_TRUE(Consent().DismissForm(false));
  Run(0.1);

  // The next start of the game: a new service over the same store.
  services = std::make_unique<Services>();
  // The new services start from default settings, so this has to be set again. Obtained can then
  // only come from the saved answer, and the refusal of personalised ads comes back with it.
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  Consent().RequestConsentInfoUpdate({}, Note("updated"));
  Run(1);
  EXPECT_EQ(Consent().Status(), ConsentStatus::Obtained);
  EXPECT_FALSE(Consent().PersonalisedAdsAllowed());

  // Wiping the store is followed by new services again, so no answer held in the old object can
  // hide the effect.
  Store::Get().DeleteAll();
  services = std::make_unique<Services>();
  ConsentSim().statusAfterUpdate = ConsentStatus::Required;
  Consent().RequestConsentInfoUpdate({}, Note("updated"));
  Run(1);
  EXPECT_EQ(Consent().Status(), ConsentStatus::Required);
  Store::Install(std::move(previous));
}
