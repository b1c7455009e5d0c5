#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The local date and time, behind a seam: tests and --now set it, and headless runs advance
// it with their fixed frame time so that they repeat exactly.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // From now on the clock is manual: it reads `start` and moves only by Advance.
  static void SetManual(TimePoint start);
  static void Advance(double seconds);
  static bool IsManual();
  // Back to the device's clock.
  static void UseSystem();

  // Local time as ISO-8601 text to the second, no zone: "2026-12-22T18:15:11".
  static std::string FormatLocal(TimePoint t);
  // Reads the form above (a space instead of the 'T' is accepted); empty when it is not one.
  static std::optional<TimePoint> ParseLocal(std::string_view text);
};

}  // namespace engine
