#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  std::FILE* file = nullptr;
  bool echo = true;
};

// Never destroyed: destructors of other process-wide objects may still log at exit.
LogState& State() {
  static auto* state = new LogState();
  return *state;
}

const char* Prefix(LogLevel level) { return level == LogLevel::Info ? "info: " : "error: "; }

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Dropping the oldest quarter at once keeps the cost per line constant on average.
  if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 4);
  s.lines.push_back({level, std::string(text)});
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  if (s.echo && level == LogLevel::Error) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }

bool Log::Contains(LogLevel level, std::string_view text) { return Count(level, text) > 0; }

size_t Log::Count(LogLevel level, std::string_view text) {
  const auto& lines = State().lines;
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

size_t Log::ErrorCount() {
  const auto& lines = State().lines;
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

void Log::SetFile(std::FILE* file) { State().file = file; }
void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
