#pragma once

#include "engine/input/NavigationInput.h"
#include "engine/platform/screens/OverlayDrawing.h"
#include "engine/platform/services/AppUpdate.h"
#include "engine/platform/services/Consent.h"

namespace engine {

class DrawList;

// What the player sees of the consent and update services: the consent form (accept or refuse
// personalised ads) and the immediate update flow (its progress, and a way to back out). On a
// phone both are the system's own screens over the game; here every backend composes them
// after the game's frame. Each covers the whole screen and takes every press, key and button
// while it shows. Its buttons answer a pointer (a release over the button that was pressed),
// and the keyboard and controllers: left and right move the focus, Submit presses, Cancel
// backs out (refuses the form, cancels the update).
class ServiceScreens {
 public:
  // Where the buttons are, for pointers and tests.
  static overlay::ScreenRect Panel();
  static overlay::ScreenRect AcceptButton();
  static overlay::ScreenRect RefuseButton();
  static overlay::ScreenRect CancelUpdateButton();

  // Appends the showing screen: the update flow over the consent form when both show.
  void Compose(const ConsentService& consent, const AppUpdateService& updates, DrawList& out);
  // True once each time a screen opens: the window then lets go of whatever the game held.
  bool TookScreen(const ConsentService& consent, const AppUpdateService& updates);

  // True while a screen shows (the input is then the screen's).
  bool Navigate(ConsentService& consent, AppUpdateService& updates, const NavigationCommands& commands);
  bool PointerDown(const ConsentService& consent, const AppUpdateService& updates, int pointerId, Vec2 screen);
  bool PointerUp(ConsentService& consent, AppUpdateService& updates, int pointerId, Vec2 screen);

  // The focused button of the consent form: 0 accept, 1 refuse.
  int ConsentFocus() const { return consentFocus_; }

 private:
  enum class Button { None, Accept, Refuse, CancelUpdate };
  static Button Under(const ConsentService& consent, const AppUpdateService& updates, Vec2 screen);
  static void Press(Button button, ConsentService& consent, AppUpdateService& updates);
  Button Focused(const AppUpdateService& updates) const;

  int consentFocus_ = 0;
  bool keyPressed_ = false;  // Submit is held on the focused button
  Button pointerPressed_ = Button::None;
  int pointerId_ = -1;
  bool sawScreen_ = false;
};

}  // namespace engine
