/*
 * Turns the text of an input script into a list of timed actions, which TakeDue then hands out in
 * time order. LoadFile reads the whole file and passes it to Parse, which splits each line into
 * words, picks a branch by verb and word count, and checks axis and button names against the
 * current device bindings, so those have to be in place first. A bad line adds an error and is
 * skipped while parsing goes on.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"

namespace engine {
namespace {

// A finite number: "nan" and "inf" are no times or values.
bool ParseNumber(const std::string& text, double& out) {
  // On an empty string strtod converts nothing and leaves `end` on the terminator, which would
  // pass the test below.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole word has to be consumed: "1.5s" stops at the 's' and fails. "1e999" overflows to
  // infinity and is refused too.
  return end && *end == '\0' && std::isfinite(out);
}

// An axis or joystick value, from -1 to 1.
bool ParseUnit(const std::string& text, double& out) { return ParseNumber(text, out) && out >= -1 && out <= 1; }

std::string Known(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return " (content/input.json names " + (list.empty() ? std::string("none") : list) + ")";
}

// The rest of the line after `count` words, trimmed: object paths may contain spaces.
std::string RestAfterWords(const std::string& line, int count) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    // Skips blanks, then one word. With "2 press Menu/Play Button" and a count of 2, `pos` ends on
    // the blank after "press".
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  size_t start = line.find_first_not_of(" \t", pos);
  if (start == std::string::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors) {
  // A new parse replaces the earlier script and rewinds it. Good lines are kept even when others
  // fail.
  actions_.clear();
  next_ = 0;
  // The caller's list may already hold errors, so success means that it did not grow.
  const size_t before = errors.size();
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // Without a '#', find gives npos and substr takes the whole line. With one, the cut falls
    // anywhere, so an object path cannot contain it.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      std::string error = fileName;
      error.append(":").append(std::to_string(lineNumber)).append(": ").append(what);
      error.append(": \"").append(raw).append("\"");
      errors.push_back(std::move(error));
    };
    InputAction a;
    a.line = lineNumber;
    if (!ParseNumber(w[0], a.time) || a.time < 0) {
      fail("expected the time in seconds first");
      continue;
    }
    // A known verb with the wrong number of words matches no branch and ends as an unknown action,
    // as does a line with only a time.
    const std::string verb = w.size() > 1 ? w[1] : "";
    if (verb == "axis" && w.size() == 4) {
      double v;
      if (!ParseUnit(w[3], v)) {
        fail("expected an axis value from -1 to 1");
        continue;
      }
      if (const auto axes = InputDevices::AxisNames(); std::find(axes.begin(), axes.end(), w[2]) == axes.end()) {
        fail("unknown axis \"" + w[2] + "\"" + Known(axes));
        continue;
      }
      a.kind = InputAction::Kind::Axis;
      a.name = w[2];
      a.value = static_cast<float>(v);
    } else if ((verb == "button" || verb == "key") && w.size() == 4 && (w[2] == "down" || w[2] == "up")) {
      const bool down = w[2] == "down";
      a.name = w[3];
      if (verb == "key") {
        bool known;
        Input::KeyFromName(a.name, known);
        if (!known) {
          fail("unknown key \"" + a.name + "\"");
          continue;
        }
        a.kind = down ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp;
      } else {
        if (const auto buttons = InputDevices::ButtonNames();
            std::find(buttons.begin(), buttons.end(), a.name) == buttons.end()) {
          fail("unknown button \"" + a.name + "\"" + Known(buttons));
          continue;
        }
        a.kind = down ? InputAction::Kind::ButtonDown : InputAction::Kind::ButtonUp;
      }
    } else if (verb == "joystick" && w.size() == 3 && w[2] == "release") {
      // Tested ahead of the numeric form, which would refuse "release" as a number.
      a.kind = InputAction::Kind::JoystickRelease;
    } else if (verb == "joystick" && w.size() == 3) {
      double v;
      if (!ParseUnit(w[2], v)) {
        fail("expected a joystick value from -1 to 1");
        continue;
      }
      a.kind = InputAction::Kind::Joystick;
      a.value = static_cast<float>(v);
    } else if ((verb == "press" || verb == "release" || verb == "cancel" || verb == "click") && w.size() >= 3) {
      a.kind = verb == "press"     ? InputAction::Kind::Press
               : verb == "release" ? InputAction::Kind::Release
               : verb == "cancel"  ? InputAction::Kind::Cancel
                                   : InputAction::Kind::Click;
      // Taken from the line and not from the words, so that blanks inside the path stay as
      // written.
      a.name = RestAfterWords(line, 2);
    } else if (verb == "slider" && w.size() >= 4) {
      double v;
      if (!ParseNumber(w.back(), v)) {
        fail("expected the slider value last");
        continue;
      }
      a.kind = InputAction::Kind::Slider;
      a.value = static_cast<float>(v);
      // For "3 slider HUD/Volume Bar 0.25" this is "HUD/Volume Bar 0.25". Cutting at the last
      // blank drops the value, and the erase drops further blanks before it.
      std::string rest = RestAfterWords(line, 2);
      a.name = rest.substr(0, rest.find_last_of(" \t"));
      a.name.erase(a.name.find_last_not_of(" \t") + 1);
    } else {
      fail("unknown action");
      continue;
    }
    actions_.push_back(std::move(a));
  }
  // TakeDue stops at the first action that is not due yet, so an unsorted list would hold back
  // earlier actions behind later ones.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const InputAction& x, const InputAction& y) { return x.time < y.time; });
  return errors.size() == before;
}

bool InputScript::LoadFile(const std::string& path, std::vector<std::string>& errors) {
  // Binary mode may leave a '\r' at the end of each line; word splitting and RestAfterWords both
  // drop it.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot open the input script");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), path, errors);
}

}  // namespace engine
