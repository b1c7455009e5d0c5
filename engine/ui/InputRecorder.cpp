/*
 * Turns live input into script lines from two sources: pointer events arrive through Pressed and
 * Released between captures, while axes, buttons and keys are polled in Capture. Capture writes
 * both with the same time stamp, so it has to run once per frame with that frame's time. Until
 * Open has succeeded, Write drops its lines, yet the remembered values still move on.
 */
#include "engine/ui/InputRecorder.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISlider.h"

namespace engine {
namespace {

constexpr std::pair<Key, const char*> kKeys[] = {
    {Key::Space, "space"}, {Key::Return, "return"}, {Key::Escape, "escape"}};

// %g keeps up to six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1 as
// "1".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

std::vector<NameId> Interned(const std::vector<std::string>& names) {
  std::vector<NameId> ids;
  ids.reserve(names.size());
  for (const std::string& n : names) ids.push_back(Intern(n));
  return ids;
}

}  // namespace

// Names are interned once here so that Capture can poll by id. axisValues_ runs parallel to axes_
// and starts at 0, so an axis at rest writes no line in the first capture.
InputRecorder::InputRecorder()
    : axes_(Interned(InputDevices::AxisNames())), buttons_(Interned(InputDevices::ButtonNames())) {
  axisValues_.assign(axes_.size(), 0.0f);
  UISystem::SetPointerObserver(this);
}

InputRecorder::~InputRecorder() { UISystem::SetPointerObserver(nullptr); }

// An existing file at this path is emptied first. The header goes in as a single "#" line, so it
// must not contain a line break.
bool InputRecorder::Open(const std::string& path, const std::string& header) {
  file_.open(path, std::ios::trunc);
  if (!file_) {
    Log::Error("record: cannot write " + path);
    return false;
  }
  file_ << "# " << header << "\n";
  return true;
}

// Times are cut to milliseconds, rounding down: the line is then due in the very frame it was
// recorded in, never one later, however the decimal prints.
void InputRecorder::Write(double time, const std::string& action) {
  if (!file_) return;
  char stamp[32];
  // For example, 1.23987 becomes floor(1239.87) / 1000 and prints as 1.239; rounding to nearest
  // would print 1.240, which lies after the frame's own time.
  std::snprintf(stamp, sizeof stamp, "%.3f", std::floor(time * 1000.0) / 1000.0);
  file_ << stamp << " " << action << "\n";
}

// A joystick or slider is only remembered here and its values are written by Capture; any other
// target is queued as a press line. A slider's value at the press is the baseline that later
// values are compared with.
void InputRecorder::Pressed(GameObject& target) {
  if (target.GetComponent<Joystick>()) {
    joystick_ = Held{&target, target.Path()};
    return;
  }
  if (UISlider* slider = target.GetComponent<UISlider>()) {
    sliders_.push_back(Held{&target, target.Path(), slider->Value()});
    sliders_.back().written = true;  // its value only counts once the drag changes it
    return;
  }
  pointerLines_.push_back("press " + target.Path());
}

// Only marks a held joystick or slider as let go, because Capture still has to write its last line
// before forgetting it. For other targets `click` decides between a "release" and a "cancel" line.
void InputRecorder::Released(GameObject& target, bool click) {
  if (joystick_.object.Get() == &target) {
    joystick_.letGo = true;
    return;
  }
  for (Held& s : sliders_)
    if (s.object.Get() == &target) {
      s.letGo = true;
      return;
    }
  pointerLines_.push_back((click ? "release " : "cancel ") + target.Path());
}

void InputRecorder::Capture(double time) {
  // Pointers first: their handlers ran before the devices' new state reached Input.
  for (const std::string& line : pointerLines_) Write(time, line);
  pointerLines_.clear();
  for (Held& s : sliders_) {
    const UISlider* slider = s.object.Get() ? s.object.Get()->GetComponent<UISlider>() : nullptr;
    if (slider && slider->Value() != s.value) {
      s.value = slider->Value();
      Write(time, "slider " + s.path + " " + Number(s.value));
    }
  }
  // Dropped only after the loop above, so the final move of a slider released in this frame is
  // still written.
  std::erase_if(sliders_, [](const Held& s) { return s.letGo || !s.object.Get(); });
  // `written` keeps this branch reachable once the joystick's object is gone, so that the script
  // still gets its release line and the replayed stick does not stay pushed.
  if (joystick_.object.Get() || joystick_.written) {
    const Joystick* stick = joystick_.object.Get() ? joystick_.object.Get()->GetComponent<Joystick>() : nullptr;
    // The first capture of a hold writes the value even when it is 0; after that only changes are
    // written. A stick pressed and let go between two captures was never written, so it leaves no
    // line at all.
    if (stick && !joystick_.letGo && (!joystick_.written || stick->Horizontal() != joystick_.value)) {
      joystick_.value = stick->Horizontal();
      joystick_.written = true;
      Write(time, "joystick " + Number(joystick_.value));
    }
    if (joystick_.letGo || !stick) {
      if (joystick_.written) Write(time, "joystick release");
      joystick_ = Held{};
    }
  }

  for (size_t i = 0; i < axes_.size(); ++i) {
    const float v = Input::GetAxisRaw(axes_[i]);
    if (v == axisValues_[i]) continue;
    axisValues_[i] = v;
    Write(time, "axis " + NameText(axes_[i]) + " " + Number(v));
  }
  // A press and release within one frame is both lines at once, in the order they came.
  auto change = [&](const char* verb, const std::string& name, bool held, bool down, bool up) {
    if (!down && !up) return;
    // Works out the state before this frame: a lone press or release flipped it, both together
    // left it as it is now. Held now with only a press gives false, so "down" is written. Held now
    // with both gives true, so "up" comes first and then "down"; not held with both gives false,
    // so "down" and then "up".
    const bool wasHeld = held != (down != up);
    const std::string downLine = std::string(verb) + " down " + name, upLine = std::string(verb) + " up " + name;
    if (down && !wasHeld) Write(time, downLine);
    if (up) Write(time, upLine);
    if (down && wasHeld) Write(time, downLine);
  };
  for (NameId b : buttons_)
    change("button", NameText(b), Input::GetButton(b), Input::GetButtonDown(b), Input::GetButtonUp(b));
  for (auto [key, name] : kKeys) change("key", name, Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key));
  // Hands the frame's lines over at once, so that a session that ends abruptly keeps what was
  // captured before.
  file_.flush();
}

}  // namespace engine
