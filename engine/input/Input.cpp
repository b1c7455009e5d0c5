/*
 * Stores the current input levels and edges in one process-wide state, written by the feeding
 * setters and read by game code. The plain reads first check the hold flag and then go through
 * Unheld, so a hold hides the values without changing them. BeginFrame has to run before the
 * frame's feeding, as it wipes the went-down and went-up flags along with the hold.
 */
#include "engine/input/Input.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct ButtonState {
  bool held = false, down = false, up = false;
  // Compares with the last level, so feeding the same state again raises no flag. A press and
  // release within one frame leave down and up both true and held false.
  void Set(bool pressed) {
    if (pressed && !held) down = true;
    if (!pressed && held) up = true;
    held = pressed;
  }
};

// The few axes or buttons a game has, by name, in a list with room for them all: pressing
// one for the first time, or after a reset, allocates nothing.
template <class T>
class ByName {
 public:
  ByName() { entries_.reserve(32); }
  const T* Find(NameId id) const {
    for (const auto& [name, value] : entries_)
      if (name == id) return &value;
    return nullptr;
  }
  T& operator[](NameId id) {
    for (auto& [name, value] : entries_)
      if (name == id) return value;
    // Growing past the reserved 32 moves the entries, so a reference from here is good until the
    // next insertion or Clear.
    return entries_.emplace_back(id, T{}).second;
  }
  void Clear() { entries_.clear(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<std::pair<NameId, T>> entries_;
};

// Input::Reset clears every field, keeping the lists' room.
struct InputState {
  ByName<float> axes;
  ByName<ButtonState> buttons;
  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys{};
  bool joystickScripted = false;
  float joystick = 0;
  bool held = false;
  bool pointerLastUsed = false;
  bool touchInUse = false;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

float Input::Unheld::GetAxisRaw(NameId axis) {
  const float* value = State().axes.Find(axis);
  return value ? *value : 0.0f;
}

bool Input::Unheld::GetButton(NameId button) {
  const ButtonState* b = State().buttons.Find(button);
  return b && b->held;
}

bool Input::Unheld::GetButtonDown(NameId button) {
  const ButtonState* b = State().buttons.Find(button);
  return b && b->down;
}

bool Input::Unheld::GetButtonUp(NameId button) {
  const ButtonState* b = State().buttons.Find(button);
  return b && b->up;
}

float Input::GetAxisRaw(NameId axis) { return State().held ? 0.0f : Unheld::GetAxisRaw(axis); }
bool Input::GetButton(NameId button) { return !State().held && Unheld::GetButton(button); }
bool Input::GetButtonDown(NameId button) { return !State().held && Unheld::GetButtonDown(button); }
bool Input::GetButtonUp(NameId button) { return !State().held && Unheld::GetButtonUp(button); }

bool Input::GetKey(Key key) { return !State().held && State().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(Key key) { return !State().held && State().keys[static_cast<size_t>(key)].down; }
bool Input::GetKeyUp(Key key) { return !State().held && State().keys[static_cast<size_t>(key)].up; }

void Input::HoldForFrame() { State().held = true; }
bool Input::IsHeld() { return State().held; }

void Input::SetPointerLastUsed(bool pointer) { State().pointerLastUsed = pointer; }
bool Input::PointerLastUsed() { return State().pointerLastUsed; }

// Keeps just the sign: 0.2 is stored as 1 and −0.2 as −1, so a dead zone has to be applied before
// this call.
void Input::SetAxis(NameId axis, float value) { State().axes[axis] = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

void Input::SetButton(NameId button, bool down) { State().buttons[button].Set(down); }
void Input::SetKey(Key key, bool down) { State().keys[static_cast<size_t>(key)].Set(down); }

void Input::SetScriptedJoystick(float horizontal) {
  State().joystickScripted = true;
  State().joystick = horizontal < -1 ? -1 : (horizontal > 1 ? 1 : horizontal);
}
void Input::ReleaseScriptedJoystick() {
  State().joystickScripted = false;
  State().joystick = 0;
}
bool Input::HasScriptedJoystick() { return State().joystickScripted; }
// HasScriptedJoystick() still answers true under a hold, so its reader sees a centred stick; the
// stored value shows again once the hold ends.
float Input::ScriptedJoystick() { return State().held ? 0.0f : State().joystick; }

void Input::BeginFrame() {
  InputState& s = State();
  // Clears the edges but keeps the levels: held and the axes last until they are fed again, so a
  // key kept down for many frames reports down on the first one alone.
  for (auto& [id, b] : s.buttons) b.down = b.up = false;
  for (auto& k : s.keys) k.down = k.up = false;
  s.held = false;
}

void Input::Reset() {
  InputState& s = State();
  // Clears in place, since assigning a fresh InputState would allocate both lists anew.
  s.axes.Clear();
  s.buttons.Clear();
  s.keys = {};
  s.joystickScripted = false;
  s.joystick = 0;
  s.held = s.pointerLastUsed = s.touchInUse = false;
}

void Input::SetTouchInUse(bool touch) { State().touchInUse = touch; }
bool Input::TouchInUse() { return State().touchInUse; }

Key Input::KeyFromName(std::string_view name, bool& ok) {
  ok = true;
  if (name == "space") return Key::Space;
  if (name == "return" || name == "enter") return Key::Return;
  if (name == "escape") return Key::Escape;
  if (name == "f1") return Key::F1;
  if (name == "f11") return Key::F11;
  // Key::Count is one past the end of the keys array, so a caller must check ok before using the
  // result with GetKey or SetKey.
  ok = false;
  return Key::Count;
}

}  // namespace engine
