/*
 * Drives the consent form and the update flow as a player does, by keys, controller and pointer,
 * against simulated services, and checks both the services' state and the draw list composed for
 * the screen. The fixture's helpers bring a screen up by making a request and pumping the services
 * until its result is there. Input then goes through Navigate or the pointer calls, and Texts
 * composes the frame again for inspection. Tests that walk the frame themselves rely on a Shows or
 * Texts call just before to have filled it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/screens/ServiceScreens.h"
#include "engine/platform/services/Services.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Consent starts as Required, so the change to Obtained after an answer can be seen. A flow of 4
// seconds puts Run(2) at its half, which the progress bar test counts on.
ServiceSettings Settings() {
  ServiceSettings s;
  s.consent.statusAfterUpdate = ConsentStatus::Required;
  s.consent.formAnswerDelay = -1;
  s.update.availability = UpdateAvailability::Available;
  s.update.flowDuration = 4;
  return s;
}

Vec2 Centre(const overlay::ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

class ServiceScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    Input::Reset();
    std::vector<std::string> errors;
    // The localization is process-wide. Install hands back the one it replaces, which is kept
    // until TearDown so that other tests in the process find it again.
    previousLocales_ = Localization::Install(
        Localization::LoadFolder(std::string(PLATFORMER_CONTENT_DIR) + "/locale", "locale/", errors));
    // The index depends on the order of the loaded locales. The texts expected below are written
    // in this language, so another order would fail the Shows checks.
    Localization::Get().SelectLocale(1);  // Spanish
  }
  void TearDown() override {
    Input::Reset();
    Localization::Install(std::move(previousLocales_));
  }

  // Pumps in frames of a sixtieth of a second, as a game loop would, not in one long step. The 0.5
  // rounds to the nearest frame: 0.1 seconds gives 6 frames even if the product falls a hair under
  // 6.
  void Run(double seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) services.Pump(1.0f / 60.0f);
  }
  // Follows the order the consent service is used in: update the information, load a form, show
  // it, with a second of pumping for each of the first two callbacks. A failed ASSERT leaves this
  // helper only; the calling test goes on.
  void ShowForm() {
    services.Consent().RequestConsentInfoUpdate({}, [](const FormError*) {});
    Run(1);
    services.Consent().LoadConsentForm([this](std::shared_ptr<ConsentForm> f, const FormError*) { form = f; });
    Run(1);
    ASSERT_TRUE(form);
    // A null error is noted as "ok", so a test can check both how often the form was dismissed and
    // with what outcome.
    form->Show([this](const FormError* e) { dismissed.push_back(e ? e->message : "ok"); });
    ASSERT_TRUE(services.Consent().IsFormShowing());
  }
  // The check needs pumping before its result can be read. The flow starts only after that, so a
  // test's later Run measures time of the flow alone.
  std::shared_ptr<const AppUpdateRequest> StartUpdate() {
    auto info = services.Updates().GetAppUpdateInfo();
    Run(1);
    return services.Updates().StartUpdate(info->Result(), AppUpdateOptions::Immediate(false));
  }
  bool Navigate(NavigationCommands c) { return screens.Navigate(services.Consent(), services.Updates(), c); }
  static NavigationCommands Move(int x) {
    NavigationCommands c;
    c.moveX = x;
    return c;
  }
  static NavigationCommands Press() {  // down and up within one frame
    NavigationCommands c;
    c.submitDown = c.submitUp = true;
    return c;
  }
  static NavigationCommands Back() {
    NavigationCommands c;
    c.cancel = true;
    return c;
  }
  // Leaves the composed commands in frame, which Framed and the update test go on to read.
  std::vector<std::string> Texts() {
    frame.Begin({0, 0, 0, 1});
    screens.Compose(services.Consent(), services.Updates(), frame);
    std::vector<std::string> texts;
    for (const DrawCommand& c : frame)
      if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    return texts;
  }
  bool Shows(const std::string& text) {
    auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The focus frame's top edge: a thin dark bar just above the button.
  bool Framed(const overlay::ScreenRect& button) {
    // Called for the frame it composes, not for the texts, so the current focus is seen. The bar
    // must be at most 3 high, start less than 10 above the button and stick out on both sides,
    // which rules out the button's own rectangle.
    Texts();
    for (const DrawCommand& c : frame)
      if (c.kind == DrawCommand::Kind::Rect && c.h <= 3 && c.y < button.y && c.y > button.y - 10 && c.x < button.x &&
          c.x + c.w > button.x + button.w)
        return true;
    return false;
  }

  Services services{Settings()};
  ServiceScreens screens;
  DrawList frame;
  std::shared_ptr<ConsentForm> form;
  std::vector<std::string> dismissed;

 private:
  std::unique_ptr<Localization> previousLocales_;
};

TEST_F(ServiceScreensTest, NothingShowingTakesNothing) {
  EXPECT_FALSE(Navigate(Press()));
  EXPECT_FALSE(screens.PointerDown(services.Consent(), services.Updates(), 0, {640, 360}));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ServiceScreensTest, TheConsentFormIsAnsweredFromTheKeyboardWithAVisibleFocus) {
  ShowForm();
  EXPECT_TRUE(screens.TookScreen(services.Consent(), services.Updates()));
  EXPECT_TRUE(Shows("Tu privacidad"));
  EXPECT_TRUE(Shows("Aceptar") && Shows("Rechazar"));
  EXPECT_TRUE(Framed(ServiceScreens::AcceptButton()));
  EXPECT_FALSE(Framed(ServiceScreens::RefuseButton()));

  // Focus starts on accept, index 0, and one move to the right puts it on refuse, index 1.
  EXPECT_TRUE(Navigate(Move(1)));
  EXPECT_EQ(screens.ConsentFocus(), 1);
  EXPECT_TRUE(Framed(ServiceScreens::RefuseButton()));
  EXPECT_TRUE(Navigate(Press()));
  EXPECT_FALSE(services.Consent().IsFormShowing());
  EXPECT_FALSE(services.Consent().PersonalisedAdsAllowed());
  // Six frames leave time for the dismissal callback before its record is checked.
  Run(0.1);
  EXPECT_EQ(dismissed, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(services.Consent().Status(), ConsentStatus::Obtained);
  EXPECT_FALSE(Navigate(Press())) << "gone: the game has its keys back";
}

TEST_F(ServiceScreensTest, BackRefusesTheFormAndAPointerAnswersWithARelease) {
  ShowForm();
  EXPECT_TRUE(Navigate(Back()));
  EXPECT_FALSE(services.Consent().IsFormShowing());
  EXPECT_FALSE(services.Consent().PersonalisedAdsAllowed());

  Run(0.1);
  // The first form has been answered, so a second one is loaded and takes its place in form.
  services.Consent().LoadConsentForm([this](std::shared_ptr<ConsentForm> f, const FormError*) { form = f; });
  Run(1);
  form->Show([](const FormError*) {});
  const Vec2 accept = Centre(ServiceScreens::AcceptButton());
  // Pressed on the button, let go beside it: nothing.
  EXPECT_TRUE(screens.PointerDown(services.Consent(), services.Updates(), 0, accept));
  // The release belongs to the form although it lands outside, so it is taken, but an answer needs
  // both press and release on the button.
  EXPECT_TRUE(screens.PointerUp(services.Consent(), services.Updates(), 0, {10, 10}));
  EXPECT_TRUE(services.Consent().IsFormShowing());
  EXPECT_TRUE(screens.PointerDown(services.Consent(), services.Updates(), 0, accept));
  EXPECT_FALSE(Framed(ServiceScreens::AcceptButton())) << "a pointer player sees no keyboard focus";
  EXPECT_TRUE(screens.PointerUp(services.Consent(), services.Updates(), 0, accept));
  EXPECT_FALSE(services.Consent().IsFormShowing());
  EXPECT_TRUE(services.Consent().PersonalisedAdsAllowed());
}

TEST_F(ServiceScreensTest, TheUpdateFlowShowsItsProgressAndTheControllersBackCancelsIt) {
  auto request = StartUpdate();
  Run(2);
  EXPECT_TRUE(Shows("Actualización disponible"));
  EXPECT_TRUE(Shows("Instalando la versión 2 del juego…"));
  bool halfway = false;
  // Reads the frame the last Shows composed. The full bar is 760 - 72 = 688 wide, half of it 344,
  // and widths between 336 and 352 pass, which allows for a few frames of drift.
  for (const DrawCommand& c : frame)
    halfway |= c.kind == DrawCommand::Kind::Rect && std::abs(c.w - (760 - 72) * 0.5f) < 8;
  EXPECT_TRUE(halfway) << "the bar is half full after half the flow";
  EXPECT_TRUE(Navigate(Move(1))) << "a direction changes nothing, but it is the flow's";
  EXPECT_TRUE(services.Updates().IsUpdateFlowShowing());
  EXPECT_TRUE(Navigate(Back()));
  EXPECT_FALSE(services.Updates().IsUpdateFlowShowing());
  // The flow is gone at once, but the request is asked for its outcome only after some pumping.
  Run(0.1);
  ASSERT_TRUE(request->IsFinished());
  EXPECT_EQ(request->Error(), UpdateErrorCode::UserCancelled);
}

}  // namespace
