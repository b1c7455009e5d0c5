#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Names.h"

namespace engine {

// The device side of input: keyboard and game controllers, bound to the named axes and buttons
// by content/input.json. Device events arrive as they happen (key and button changes, stick
// motion, controllers coming and going); Apply, once per frame after the events, writes the
// resulting state into Input. A press and release between two frames still counts as a press.
//
// Keys are named as SDL names them ("A", "Left", "Space", "Left Ctrl"); controller buttons and
// axes as in SDL's game controller mapping ("a", "x", "dpleft", "leftx").
class InputDevices {
 public:
  // Replaces the bindings. On errors (one line each, with the file and JSON pointer) the
  // bindings stay as they were.
  static bool LoadBindings(const std::filesystem::path& file, std::vector<std::string>& errors);
  static bool ParseBindings(const nlohmann::json& j, const std::string& source, std::vector<std::string>& errors);
  // The bindings the game ships with (the same as content/input.json).
  static void UseDefaultBindings();
  // The names the bindings give axes and buttons, in their order.
  static std::vector<std::string> AxisNames();
  static std::vector<std::string> ButtonNames();

  // Events, with SDL scancodes, controller instance ids, buttons and axes.
  static void KeyChanged(int scancode, bool down);
  static void PadAdded(int instanceId);
  static void PadRemoved(int instanceId);
  static void PadButtonChanged(int instanceId, int button, bool down);
  // `value` in −1..+1.
  static void PadAxisChanged(int instanceId, int axis, float value);
  // Everything up (the window lost focus).
  static void ReleaseAll();

  static void Apply();
  static int PadCount();
};

}  // namespace engine
