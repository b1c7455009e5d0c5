#include "engine/input/Input.h"

#include <array>

namespace engine {
namespace {

struct ButtonState {
  bool held = false, down = false, up = false;
  void Set(bool pressed) {
    if (pressed && !held) down = true;
    if (!pressed && held) up = true;
    held = pressed;
  }
};

struct InputState {
  std::unordered_map<NameId, float> axes;
  std::unordered_map<NameId, ButtonState> buttons;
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
  const auto& axes = State().axes;
  auto it = axes.find(axis);
  return it == axes.end() ? 0.0f : it->second;
}

bool Input::Unheld::GetButton(NameId button) {
  const auto& b = State().buttons;
  auto it = b.find(button);
  return it != b.end() && it->second.held;
}

bool Input::Unheld::GetButtonDown(NameId button) {
  const auto& b = State().buttons;
  auto it = b.find(button);
  return it != b.end() && it->second.down;
}

bool Input::Unheld::GetButtonUp(NameId button) {
  const auto& b = State().buttons;
  auto it = b.find(button);
  return it != b.end() && it->second.up;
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

void Input::SetAxis(NameId axis, float value) {
  State().axes[axis] = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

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
float Input::ScriptedJoystick() { return State().held ? 0.0f : State().joystick; }

void Input::BeginFrame() {
  InputState& s = State();
  for (auto& [id, b] : s.buttons) b.down = b.up = false;
  for (auto& k : s.keys) k.down = k.up = false;
  s.held = false;
}

void Input::Reset() { State() = InputState{}; }

void Input::SetTouchInUse(bool touch) { State().touchInUse = touch; }
bool Input::TouchInUse() { return State().touchInUse; }

Key Input::KeyFromName(std::string_view name, bool& ok) {
  ok = true;
  if (name == "space") return Key::Space;
  if (name == "return" || name == "enter") return Key::Return;
  if (name == "escape") return Key::Escape;
  if (name == "f1") return Key::F1;
  if (name == "f11") return Key::F11;
  ok = false;
  return Key::Count;
}

}  // namespace engine
