/*
 * Draws the consent form and the update progress over a dimmed game, and turns keys and pointer
 * presses into calls on the two services. Drawing and hit testing share the same rectangle
 * functions, worked out from the current screen size at each call. When both screens show, the
 * update flow wins in drawing, focus and hit testing. Key and pointer presses are tracked apart,
 * and both end in Press. TookScreen clears that state when a screen opens; Navigate calls it
 * itself, the pointer methods do not.
 */
#include "engine/platform/screens/ServiceScreens.h"

#include <algorithm>
#include <charconv>

#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

using overlay::Fill;
using overlay::Hex;
using overlay::kDim;
using overlay::kHeader;
using overlay::kHeaderText;
using overlay::kInk;
using overlay::kMuted;
using overlay::kPaper;
using overlay::Label;
using overlay::ScreenRect;

constexpr Color kPrimary = Hex(0x3b5dc9);
constexpr Color kSecondary = Hex(0x566c86);
constexpr Color kTrack = Hex(0xd8dee9);
constexpr Color kFocus = Hex(0x1a1c2c);
constexpr float kPressed = 0.7f;  // a held button darkens

constexpr float kPanelW = 760, kPanelH = 400, kHeaderH = 64, kPad = 36;
constexpr float kButtonW = 250, kButtonH = 60, kButtonGap = 40;

// The screens' own texts, in the player's language.
const NameId kConsentTitle = Localization::CodeKey("consent.title");
const NameId kConsentText = Localization::CodeKey("consent.text");
const NameId kAccept = Localization::CodeKey("consent.accept");
const NameId kRefuse = Localization::CodeKey("consent.refuse");
const NameId kUpdateTitle = Localization::CodeKey("update.title");
const NameId kInstalling = Localization::CodeKey("update.installing");
const NameId kInstallingEnd = Localization::CodeKey("update.installing_end");
const NameId kUpdateNote = Localization::CodeKey("update.note");
const NameId kCancel = Localization::CodeKey("update.cancel");

const std::string& Say(NameId key) { return Localization::Get().Text(key); }

float ScreenW() { return static_cast<float>(Screen::Width()); }
float ScreenH() { return static_cast<float>(Screen::Height()); }

Color Darker(Color c, bool pressed) { return pressed ? Color{c.r * kPressed, c.g * kPressed, c.b * kPressed, c.a} : c; }

ScreenRect Header() {
  const ScreenRect p = ServiceScreens::Panel();
  return {p.x, p.y, p.w, kHeaderH};
}

// The room between header and buttons, with 0.6 of kPad left free above and below. In a panel 400
// high it runs from 85.6 to 282.4, and the buttons start at 304.
ScreenRect Body() {
  const ScreenRect p = ServiceScreens::Panel();
  return {p.x + kPad, p.y + kHeaderH + kPad * 0.6f, p.w - 2 * kPad, p.h - kHeaderH - kButtonH - 2.2f * kPad};
}

// The commands paint in the order they are pushed, so the dimming must come first and the title
// last.
void Frame(DrawList& out, const std::string& title) {
  Fill(out, {0, 0, ScreenW(), ScreenH()}, kDim);
  Fill(out, ServiceScreens::Panel(), kPaper);
  const ScreenRect h = Header();
  Fill(out, h, kHeader);
  Label(out, {h.x + 24, h.y, h.w - 48, h.h}, 28, kHeaderText, TextAlign::Left).assign(title);
}

void DrawButton(DrawList& out, const ScreenRect& r, const std::string& text, Color color, bool pressed, bool focused) {
  Fill(out, r, Darker(color, pressed));
  Label(out, r, 24, kHeaderText, TextAlign::Center).assign(text);
  if (focused) overlay::FocusFrame(out, r, kFocus);
}

}  // namespace

// Keeps at least 20 pixels free on each side of a small screen. On 1280 by 720 the panel keeps its
// full size and sits at (260, 160).
ScreenRect ServiceScreens::Panel() {
  const float w = std::min(kPanelW, ScreenW() - 40), h = std::min(kPanelH, ScreenH() - 40);
  return {(ScreenW() - w) * 0.5f, (ScreenH() - h) * 0.5f, w, h};
}

// With the panel at x 260 this spans 370 to 620; RefuseButton starts at 660, one kButtonGap
// further right.
ScreenRect ServiceScreens::AcceptButton() {
  const ScreenRect p = Panel();
  return {p.x + p.w * 0.5f - kButtonGap * 0.5f - kButtonW, p.y + p.h - kPad - kButtonH, kButtonW, kButtonH};
}

ScreenRect ServiceScreens::RefuseButton() {
  const ScreenRect p = Panel();
  return {p.x + p.w * 0.5f + kButtonGap * 0.5f, p.y + p.h - kPad - kButtonH, kButtonW, kButtonH};
}

// Centred, so it overlaps the places of both consent buttons. Hit tests must therefore settle
// which screen shows first, as Under does.
ScreenRect ServiceScreens::CancelUpdateButton() {
  const ScreenRect p = Panel();
  return {p.x + (p.w - kButtonW) * 0.5f, p.y + p.h - kPad - kButtonH, kButtonW, kButtonH};
}

// Gives a consent button even when no screen shows, so callers check that first.
ServiceScreens::Button ServiceScreens::Focused(const AppUpdateService& updates) const {
  if (updates.IsUpdateFlowShowing()) return Button::CancelUpdate;
  return consentFocus_ == 0 ? Button::Accept : Button::Refuse;
}

void ServiceScreens::Compose(const ConsentService& consent, const AppUpdateService& updates, DrawList& out) {
  const bool keys = !Input::PointerLastUsed();
  // A pointer press keeps its button dark even after the pointer slides off; a key press darkens
  // whichever button has the focus.
  auto pressed = [&](Button b) { return pointerPressed_ == b || (keyPressed_ && Focused(updates) == b); };
  if (updates.IsUpdateFlowShowing()) {
    Frame(out, Say(kUpdateTitle));
    const ScreenRect body = Body();
    std::string& line = Label(out, {body.x, body.y, body.w, 44}, 26, kInk, TextAlign::Left);
    line.assign(Say(kInstalling));
    char digits[16];
    // to_chars writes no closing zero, so the digits are appended as a range up to the end it
    // returns.
    line.append(digits, std::to_chars(digits, digits + sizeof digits, updates.FlowVersionCode()).ptr);
    line.append(Say(kInstallingEnd));
    const ScreenRect track{body.x, body.y + 70, body.w, 22};
    Fill(out, track, kTrack);
    // Progress is not clamped here: the bar stays inside its track for values from 0 to 1. At 0.25
    // a track of 688 gets a fill of 172.
    Fill(out, {track.x, track.y, static_cast<float>(track.w * updates.FlowProgress()), track.h}, kPrimary);
    Label(out, {body.x, body.y + 104, body.w, 40}, 20, kMuted, TextAlign::Left).assign(Say(kUpdateNote));
    DrawButton(out, CancelUpdateButton(), Say(kCancel), kSecondary, pressed(Button::CancelUpdate), keys);
    return;
  }
  if (!consent.IsFormShowing()) return;
  Frame(out, Say(kConsentTitle));
  Label(out, Body(), 24, kInk, TextAlign::Left, false).assign(Say(kConsentText));
  DrawButton(out, AcceptButton(), Say(kAccept), kPrimary, pressed(Button::Accept), keys && consentFocus_ == 0);
  DrawButton(out, RefuseButton(), Say(kRefuse), kSecondary, pressed(Button::Refuse), keys && consentFocus_ == 1);
}

bool ServiceScreens::TookScreen(const ConsentService& consent, const AppUpdateService& updates) {
  const bool showing = consent.IsFormShowing() || updates.IsUpdateFlowShowing();
  // Only the change from nothing showing to something showing counts, and asking uses it up: a
  // second call in the same frame gives false.
  const bool took = showing && !sawScreen_;
  sawScreen_ = showing;
  // A press begun before the screen opened must not set off one of its buttons.
  if (took) {
    consentFocus_ = 0;
    keyPressed_ = false;
    pointerPressed_ = Button::None;
    pointerId_ = -1;
  }
  return took;
}

void ServiceScreens::Press(Button button, ConsentService& consent, AppUpdateService& updates) {
  switch (button) {
    case Button::Accept: consent.DismissForm(true); break;
    case Button::Refuse: consent.DismissForm(false); break;
    case Button::CancelUpdate: updates.CancelUpdateFlow(); break;
    case Button::None: break;
  }
}

bool ServiceScreens::Navigate(ConsentService& consent, AppUpdateService& updates, const NavigationCommands& c) {
  // Called for its reset; a caller that needs the result has to ask before Navigate.
  TookScreen(consent, updates);
  if (!consent.IsFormShowing() && !updates.IsUpdateFlowShowing()) return false;
  if (c.Any()) Input::SetPointerLastUsed(false);
  if (c.cancel) {
    keyPressed_ = false;
    Press(updates.IsUpdateFlowShowing() ? Button::CancelUpdate : Button::Refuse, consent, updates);
    return true;
  }
  // Moving the focus drops a held Submit, so letting go does not press the button moved to.
  if (c.moveX != 0 && !updates.IsUpdateFlowShowing()) {
    keyPressed_ = false;
    consentFocus_ = c.moveX < 0 ? 0 : 1;
  }
  if (c.submitDown) keyPressed_ = true;
  // The held state is checked too, in case the release itself was not seen. Submit down and up
  // within one frame presses at once.
  if (keyPressed_ && (c.submitUp || !c.submitHeld)) {
    keyPressed_ = false;
    Press(Focused(updates), consent, updates);
  }
  return true;
}

ServiceScreens::Button ServiceScreens::Under(const ConsentService& consent, const AppUpdateService& updates,
                                             Vec2 screen) {
  if (updates.IsUpdateFlowShowing()) return CancelUpdateButton().Contains(screen) ? Button::CancelUpdate : Button::None;
  if (!consent.IsFormShowing()) return Button::None;
  if (AcceptButton().Contains(screen)) return Button::Accept;
  if (RefuseButton().Contains(screen)) return Button::Refuse;
  return Button::None;
}

bool ServiceScreens::PointerDown(const ConsentService& consent, const AppUpdateService& updates, int pointerId,
                                 Vec2 screen) {
  if (!consent.IsFormShowing() && !updates.IsUpdateFlowShowing()) return false;
  Input::SetPointerLastUsed(true);
  // A press beside the buttons is stored as None but still taken, and a newer pointer replaces the
  // one followed before.
  pointerPressed_ = Under(consent, updates, screen);
  pointerId_ = pointerId;
  return true;
}

bool ServiceScreens::PointerUp(ConsentService& consent, AppUpdateService& updates, int pointerId, Vec2 screen) {
  const bool showing = consent.IsFormShowing() || updates.IsUpdateFlowShowing();
  if (pointerId != pointerId_) return showing;
  const Button pressed = pointerPressed_;
  pointerPressed_ = Button::None;
  pointerId_ = -1;
  // Under is asked again: if the update flow opened after Accept was pressed, the release no
  // longer matches and nothing happens.
  if (pressed != Button::None && Under(consent, updates, screen) == pressed) Press(pressed, consent, updates);
  return true;  // the release of a press the screen took is the screen's, even once it is gone
}

}  // namespace engine
