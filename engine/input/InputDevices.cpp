/*
 * Turns raw keyboard and controller events into the named axes, buttons and keys of Input. Events
 * only update the held and tapped marks and stick positions in the device state; Apply then
 * combines them through the bindings, feeds Input and clears the taps. Bindings come from JSON,
 * with names resolved to SDL codes while parsing, and replace the old set only when the whole
 * document is accepted. If none were accepted by the time they are needed, the built-in table is
 * loaded. Apply belongs after Input::BeginFrame, which would otherwise wipe the edges it feeds.
 */
#include "engine/input/InputDevices.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Names.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr int kMaxPads = 4;

// A key or button: held now, and whether it went down since the last Apply.
struct Control {
  // tapped outlasts the release, so a press shorter than a frame still reaches Apply. Set(true) on
  // a control already held, as key repeat sends, marks no new tap.
  bool held = false, tapped = false;
  void Set(bool down) {
    if (down && !held) tapped = true;
    held = down;
  }
};

struct Pad {
  int id = -1;
  std::array<Control, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

struct AxisBinding {
  NameId name;
  // SDL scancodes and controller button numbers. Combine uses them as array indices without a
  // check, so nothing outside those ranges may be stored here.
  std::vector<int> negativeKeys, positiveKeys, negativePad, positivePad;
  int padAxis = -1;
  bool invertPadAxis = false;  // sticks read down as positive; an "up" axis turns that round
  float deadZone = 0.3f;
};

struct ButtonBinding {
  NameId name;
  std::vector<int> keys, pad;
};

struct Bindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
};

struct DeviceState {
  std::array<Control, SDL_NUM_SCANCODES> keys{};
  std::array<Pad, kMaxPads> pads{};
  Bindings bindings;
  // True once a set of bindings was accepted, from a file or the built-in table. While it is
  // false, Apply and the name lists load the table first.
  bool defaultsSet = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Goes through the same parser as a bindings file, so each name must be one that SDL's lookups
// know and each field one that CheckKeys allows.
const char* kDefaultBindings = R"({
  "axes": {
    "Horizontal": { "negative": ["A", "Left"], "positive": ["D", "Right"],
                    "padNegative": ["dpleft"], "padPositive": ["dpright"], "padAxis": "leftx", "deadZone": 0.3 },
    "Vertical": { "negative": ["S", "Down"], "positive": ["W", "Up"],
                  "padNegative": ["dpdown"], "padPositive": ["dpup"], "padAxis": "lefty", "invertPadAxis": true,
                  "deadZone": 0.3 }
  },
  "buttons": {
    "Jump": { "keys": ["Space", "W", "Up"], "pad": ["a"] },
    "AirJump": { "keys": ["Space"], "pad": ["a"] },
    "Fire1": { "keys": ["J", "Left Ctrl"], "pad": ["x"] },
    "Fire2": { "keys": ["K", "Left Alt"], "pad": ["b"] },
    "Submit": { "keys": ["Return", "Keypad Enter"], "pad": ["a"] },
    "Cancel": { "keys": ["Escape", "Backspace", "AC Back"], "pad": ["b"] },
    "Pause": { "keys": ["Escape", "P"], "pad": ["start"] },
    "Interact": { "keys": ["E", "Return", "Keypad Enter"], "pad": ["y"] }
  }
})";

// A free slot has id -1, so FindPad(-1) finds the first free one, or gives null when all four are
// taken.
Pad* FindPad(int id) {
  for (Pad& p : State().pads)
    if (p.id == id) return &p;
  return nullptr;
}

// The control of a key list is held when any of them is; tapped when any went down.
Control Combine(const std::vector<int>& keys, const std::vector<int>& padButtons) {
  Control c;
  auto merge = [&c](const Control& x) {
    c.held = c.held || x.held;
    c.tapped = c.tapped || x.tapped;
  };
  for (int k : keys) merge(State().keys[k]);
  // Controllers are pooled: a button on any connected one counts, and free slots are skipped.
  for (const Pad& p : State().pads)
    if (p.id >= 0)
      for (int b : padButtons) merge(p.buttons[b]);
  return c;
}

// Passes a control on as level changes. One tapped and already released is sent as true then
// false, so Input sees both edges in the same frame; sending just the final false would lose the
// press.
void Feed(Control c, auto&& set) {
  if (c.tapped && !c.held) {
    set(true);
    set(false);
  } else {
    set(c.held);
  }
}

// Reports each unknown field, so a misspelt optional one such as "deadzone" gives an error instead
// of silently leaving the default in place.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, LoadContext& ctx, const char* what) {
  for (const auto& [key, value] : object.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&k = key](const char* a) { return k == a; }))
      ctx.ErrorAt(key, std::string("unknown key in ") + what);
}

class BindingReader {
 public:
  BindingReader(const std::string& source, std::vector<std::string>& errors) : ctx_(source, &errors) {}

  // Carries on after a bad entry so that one pass can report several mistakes. By then out may be
  // partly filled, so a caller must drop it when the result is false.
  bool Read(const Json& j, Bindings& out) {
    if (!j.is_object()) {
      ctx_.Error(Expected("an object with \"axes\" and \"buttons\"", j));
      return false;
    }
    CheckKeys(j, {"axes", "buttons"}, ctx_, "input bindings");
    // The contains checks here and below are needed: operator[] on a const Json must not be given
    // a missing key.
    if (j.contains("axes")) {
      LoadContext::Scope scope(ctx_, "axes");
      if (!j["axes"].is_object()) ctx_.Error(Expected("an object of axis name → binding", j["axes"]));
      else
        for (const auto& [name, a] : j["axes"].items()) {
          LoadContext::Scope axisScope(ctx_, name);
          if (!a.is_object()) {
            ctx_.Error(Expected("an axis binding object", a));
            continue;
          }
          CheckKeys(a, {"negative", "positive", "padNegative", "padPositive", "padAxis", "invertPadAxis", "deadZone"},
                    ctx_, "axis");
          AxisBinding axis;
          axis.name = Intern(name);
          Keys(a, "negative", axis.negativeKeys);
          Keys(a, "positive", axis.positiveKeys);
          PadButtons(a, "padNegative", axis.negativePad);
          PadButtons(a, "padPositive", axis.positivePad);
          if (a.contains("padAxis")) {
            LoadContext::Scope s(ctx_, "padAxis");
            // The type is tested first because get<std::string>() throws on a value that is not a
            // string. A wrong type and an unknown name thus end in the same error.
            axis.padAxis = a["padAxis"].is_string()
                               ? SDL_GameControllerGetAxisFromString(a["padAxis"].get<std::string>().c_str())
                               : SDL_CONTROLLER_AXIS_INVALID;
            if (axis.padAxis == SDL_CONTROLLER_AXIS_INVALID) ctx_.Error("expected a controller axis such as \"leftx\"");
          }
          if (a.contains("invertPadAxis")) {
            LoadContext::Scope s(ctx_, "invertPadAxis");
            FieldCodec<bool>::Read(a["invertPadAxis"], axis.invertPadAxis, ctx_);
          }
          if (a.contains("deadZone")) {
            LoadContext::Scope s(ctx_, "deadZone");
            FieldCodec<float>::Read(a["deadZone"], axis.deadZone, ctx_);
          }
          out.axes.push_back(std::move(axis));
        }
    }
    if (j.contains("buttons")) {
      LoadContext::Scope scope(ctx_, "buttons");
      if (!j["buttons"].is_object()) ctx_.Error(Expected("an object of button name → binding", j["buttons"]));
      else
        for (const auto& [name, b] : j["buttons"].items()) {
          LoadContext::Scope buttonScope(ctx_, name);
          if (!b.is_object()) {
            ctx_.Error(Expected("a button binding object", b));
            continue;
          }
          CheckKeys(b, {"keys", "pad"}, ctx_, "button");
          ButtonBinding button;
          button.name = Intern(name);
          Keys(b, "keys", button.keys);
          PadButtons(b, "pad", button.pad);
          out.buttons.push_back(std::move(button));
        }
    }
    return !ctx_.HasErrors();
  }

 private:
  // Resolves an optional list of names to codes. A missing key leaves out empty, which means no
  // binding of that sort; a bad item is reported under its index and skipped, and the rest are
  // still read.
  template <class Lookup>
  void Names(const Json& j, const char* key, std::vector<int>& out, Lookup lookup, const char* what) {
    if (!j.contains(key)) return;
    LoadContext::Scope scope(ctx_, key);
    if (!j[key].is_array()) return ctx_.Error(Expected("a list of names", j[key]));
    for (size_t i = 0; i < j[key].size(); ++i) {
      LoadContext::Scope item(ctx_, i);
      const Json& n = j[key][i];
      // Both lookups return -1 for an unknown name, the same value a non-string gets, so one test
      // covers both.
      int code = n.is_string() ? lookup(n.get<std::string>()) : -1;
      if (code < 0) ctx_.Error(std::string("expected ") + what + ", got " + n.dump());
      else out.push_back(code);
    }
  }
  void Keys(const Json& j, const char* key, std::vector<int>& out) {
    Names(
        j, key, out,
        [](const std::string& n) {
          SDL_Scancode s = SDL_GetScancodeFromName(n.c_str());
          return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
        },
        "a key name such as \"A\", \"Left\" or \"Space\"");
  }
  void PadButtons(const Json& j, const char* key, std::vector<int>& out) {
    Names(
        j, key, out,
        [](const std::string& n) {
          SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
          return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
        },
        "a controller button such as \"a\" or \"dpleft\"");
  }

  LoadContext ctx_;
};

}  // namespace

bool InputDevices::ParseBindings(const nlohmann::json& j, const std::string& source, std::vector<std::string>& errors) {
  // Parsed into a local first, so a failed read leaves the bindings in use untouched. Success
  // replaces them whole: an axis or button missing from the new document is gone, not merged from
  // the old set.
  Bindings parsed;
  if (!BindingReader(source, errors).Read(j, parsed)) return false;
  State().bindings = std::move(parsed);
  State().defaultsSet = true;
  return true;
}

bool InputDevices::LoadBindings(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::string source = file.filename().string();
  LoadContext ctx(source, &errors);
  std::optional<Json> json = ReadJsonFile(file, ctx);
  // An unreadable file gives no json and returns false here, with the current bindings kept.
  return json && ParseBindings(*json, source, errors);
}

void InputDevices::UseDefaultBindings() {
  std::vector<std::string> errors;
  ParseBindings(nlohmann::json::parse(kDefaultBindings), "default input bindings", errors);
}

std::vector<std::string> InputDevices::AxisNames() {
  // Asking for names before the first Apply would otherwise give an empty list.
  if (!State().defaultsSet) UseDefaultBindings();
  std::vector<std::string> names;
  for (const AxisBinding& a : State().bindings.axes) names.emplace_back(NameText(a.name));
  return names;
}

std::vector<std::string> InputDevices::ButtonNames() {
  if (!State().defaultsSet) UseDefaultBindings();
  std::vector<std::string> names;
  for (const ButtonBinding& b : State().bindings.buttons) names.emplace_back(NameText(b.name));
  return names;
}

void InputDevices::KeyChanged(int scancode, bool down) {
  // Scancode 0 is SDL's unknown key and is dropped, as are codes past the array.
  if (scancode > 0 && scancode < SDL_NUM_SCANCODES) State().keys[scancode].Set(down);
}

void InputDevices::PadAdded(int instanceId) {
  // A second notice for a known controller must not take another slot or clear its buttons.
  if (FindPad(instanceId)) return;
  // With four controllers connected a fifth gets no slot, and its later events are ignored because
  // FindPad returns null for its id.
  if (Pad* free = FindPad(-1)) {
    *free = Pad{};
    free->id = instanceId;
  }
}

void InputDevices::PadRemoved(int instanceId) {
  // Resetting the whole slot frees it and also drops held buttons and stick positions, so nothing
  // stays pressed after an unplug.
  if (Pad* p = FindPad(instanceId)) *p = Pad{};
}

void InputDevices::PadButtonChanged(int instanceId, int button, bool down) {
  Pad* p = FindPad(instanceId);
  if (p && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX) p->buttons[button].Set(down);
}

void InputDevices::PadAxisChanged(int instanceId, int axis, float value) {
  Pad* p = FindPad(instanceId);
  if (p && axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) p->axes[axis] = std::clamp(value, -1.0f, 1.0f);
}

// Lets go of everything without waiting for release events. Taps are kept, so a press made since
// the last Apply is still fed, as a tap; the next Apply sends the releases to Input.
void InputDevices::ReleaseAll() {
  for (Control& k : State().keys) k.held = false;
  for (Pad& p : State().pads) {
    for (Control& b : p.buttons) b.held = false;
    p.axes.fill(0);
  }
}

int InputDevices::PadCount() {
  return static_cast<int>(
      std::count_if(State().pads.begin(), State().pads.end(), [](const Pad& p) { return p.id >= 0; }));
}

void InputDevices::Apply() {
  DeviceState& s = State();
  if (!s.defaultsSet) UseDefaultBindings();
  for (const AxisBinding& a : s.bindings.axes) {
    Control negative = Combine(a.negativeKeys, a.negativePad), positive = Combine(a.positiveKeys, a.positivePad);
    // A tap counts as a full push for this one Apply, so a quick press still moves the axis for a
    // frame. Opposite directions cancel: 1 - 1 = 0.
    float value = (positive.held || positive.tapped ? 1.0f : 0.0f) - (negative.held || negative.tapped ? 1.0f : 0.0f);
    // Sticks are read only when keys and pad buttons give 0. With the default dead zone of 0.3,
    // leftx at 0.5 gives 1 and at 0.2 gives 0. For lefty, pushed up to -0.8 and inverted, (false
    // != true) holds and gives 1. If several sticks are past the dead zone, the last slot wins.
    if (value == 0 && a.padAxis >= 0)
      for (const Pad& p : s.pads)
        if (p.id >= 0 && std::abs(p.axes[a.padAxis]) > a.deadZone)
          value = (p.axes[a.padAxis] > 0) != a.invertPadAxis ? 1.0f : -1.0f;
    Input::SetAxis(a.name, value);
  }
  // A button's keys are merged before feeding, so pressing W while Space already holds Jump gives
  // no second went-down.
  for (const ButtonBinding& b : s.bindings.buttons)
    Feed(Combine(b.keys, b.pad), [&](bool down) { Input::SetButton(b.name, down); });

  // These keys are fed whatever the bindings say, so Input::GetKey works for them even when no
  // button uses them.
  static constexpr std::pair<Key, SDL_Scancode> kKeys[] = {{Key::Space, SDL_SCANCODE_SPACE},
                                                           {Key::Return, SDL_SCANCODE_RETURN},
                                                           {Key::Escape, SDL_SCANCODE_ESCAPE},
                                                           {Key::F1, SDL_SCANCODE_F1},
                                                           {Key::F11, SDL_SCANCODE_F11}};
  for (auto [key, scancode] : kKeys) {
    // A copy, so that merging the keypad's Enter into Return below leaves the device state as it
    // was.
    Control c = s.keys[scancode];
    if (key == Key::Return) {
      const Control& keypad = s.keys[SDL_SCANCODE_KP_ENTER];
      c.held = c.held || keypad.held;
      c.tapped = c.tapped || keypad.tapped;
    }
    Feed(c, [k = key](bool down) { Input::SetKey(k, down); });
  }

  // Taps are cleared last because one key can serve several readers: a tap on Space feeds Jump,
  // AirJump and Key::Space in the default bindings. Clearing it earlier would hide the press from
  // the later ones, and not clearing it would repeat the press on the next Apply.
  for (Control& k : s.keys) k.tapped = false;
  for (Pad& p : s.pads)
    for (Control& b : p.buttons) b.tapped = false;
}

}  // namespace engine
