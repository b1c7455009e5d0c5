/*
 * Serves the current time from one state shared by the whole process, which either follows the
 * system clock or holds a time set by hand. Advance moves only the hand-set time, so SetManual has
 * to come first. The two text functions use the device's time zone and don't touch that state.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
  bool manual = false;
  Clock::TimePoint manualNow{};
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

Clock::TimePoint Clock::Now() {
  const ClockState& s = State();
  return s.manual ? s.manualNow : std::chrono::system_clock::now();
}

void Clock::SetManual(TimePoint start) {
  State().manual = true;
  State().manualNow = start;
}

void Clock::Advance(double seconds) {
  ClockState& s = State();
  if (s.manual)
    s.manualNow +=
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

bool Clock::IsManual() { return State().manual; }
void Clock::UseSystem() { State().manual = false; }

std::string Clock::FormatLocal(TimePoint t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

std::optional<Clock::TimePoint> Clock::ParseLocal(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  std::string s(text);
  int y, mo, d, h, mi, se;
  char sep;
  int consumed = 0;
  // The %n count is not among the seven matches. It catches leftover text: "2026-1-22T18:15:11x"
  // has 19 characters, but reading stops after 18.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &se, &consumed) != 7 ||
      consumed != 19 || (sep != 'T' && sep != ' '))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60 || y < 1970) return std::nullopt;
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = se;
  // A negative value makes mktime work out for itself whether daylight saving applies.
  local.tm_isdst = -1;
  // mktime rolls an impossible day into the next month and rewrites the struct, which is why day
  // and month are compared afterwards.
  std::time_t secs = std::mktime(&local);
  if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
  if (local.tm_mday != d || local.tm_mon != mo - 1) return std::nullopt;  // 31 February and the like
  return std::chrono::system_clock::from_time_t(secs);
}

}  // namespace engine
