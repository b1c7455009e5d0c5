#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Names.h"

namespace engine {

// Keys the game reads directly.
enum class Key { Space, Return, Escape, F1, F11, Count };

// The input state of the current frame: named axes (raw −1, 0, +1), named buttons and keys
// with went-down / went-up-this-frame semantics, and the on-screen joystick's value.
// Devices (keyboard, gamepad, touch) and the headless input script both feed it.
class Input {
 public:
  static float GetAxisRaw(NameId axis);
  static float GetAxisRaw(std::string_view axis) { return GetAxisRaw(FindName(axis)); }
  static bool GetButton(NameId button);
  static bool GetButtonDown(NameId button);
  static bool GetButtonUp(NameId button);
  static bool GetButton(std::string_view button) { return GetButton(FindName(button)); }
  static bool GetButtonDown(std::string_view button) { return GetButtonDown(FindName(button)); }
  static bool GetButtonUp(std::string_view button) { return GetButtonUp(FindName(button)); }
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Feeding, by devices and scripts. Changes take effect at once; the went-down and went-up
  // flags last until the next BeginFrame.
  static void SetAxis(NameId axis, float value);
  static void SetButton(NameId button, bool down);
  static void SetKey(Key key, bool down);

  // The value of an on-screen joystick that a script or test drives; the joystick
  // component reads it while it is set.
  static void SetScriptedJoystick(float horizontal);
  // The script lets go: joysticks read their own pointer (or keyboard) again.
  static void ReleaseScriptedJoystick();
  static bool HasScriptedJoystick();
  static float ScriptedJoystick();

  // While input is held, game code reads none: axes 0, buttons and keys up, no presses, the
  // scripted joystick centred. A menu that takes the keyboard and controller (a pause menu,
  // a modal panel) or a device service over the game (an ad, the consent form) holds it for
  // the rest of the frame; every frame starts unheld.
  static void HoldForFrame();
  static bool IsHeld();
  // Reads that see through the hold, for the menus and screens that hold input.
  struct Unheld {
    static float GetAxisRaw(NameId axis);
    static bool GetButton(NameId button);
    static bool GetButtonDown(NameId button);
    static bool GetButtonUp(NameId button);
  };

  // Whether the player last used a pointer (mouse or touch) rather than keys or a controller:
  // menus show their keyboard focus only to players who steer with keys.
  static void SetPointerLastUsed(bool pointer);
  static bool PointerLastUsed();

  // Whether the player plays by touch: set by the first touch (or mouse press), cleared by the
  // first key or controller input. On-screen controls show only while it holds (see TouchOnly). Kept
  // across frames and scenes.
  static void SetTouchInUse(bool touch);
  static bool TouchInUse();

  // Called by the runtime at the start of each frame, before devices are polled.
  static void BeginFrame();
  static void Reset();

  static Key KeyFromName(std::string_view name, bool& ok);
};

}  // namespace engine
