#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The kept lines point into one block of text, taken whole with the first line: the oldest
// lines leave by moving the rest of the text to its front, so nothing is allocated later.
struct LogState {
  std::vector<LogLine> lines;
  std::vector<char> text;
  size_t used = 0;
  std::FILE* file = nullptr;
  bool echo = true;

  void MakeRoom() {
    if (text.empty()) {
      text.resize(Log::kMaxKeptBytes);
      lines.reserve(Log::kMaxKeptLines);
    }
  }

  // Drops the oldest lines, at least a quarter of them (which keeps the cost per line
  // constant on average), until `bytes` more fit in the text block.
  void DropOldest(size_t bytes) {
    size_t drop = std::max<size_t>(lines.size() / 4, 1);
    auto keptFrom = [&](size_t n) {
      return n < lines.size() ? static_cast<size_t>(lines[n].text.data() - text.data()) : used;
    };
    while (drop < lines.size() && used - keptFrom(drop) + bytes > text.size()) drop += std::max<size_t>(drop / 2, 1);
    drop = std::min(drop, lines.size());
    const size_t from = keptFrom(drop);
    std::memmove(text.data(), text.data() + from, used - from);
    used -= from;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
    for (LogLine& line : lines) line.text = {line.text.data() - from, line.text.size()};
  }
};

// Never destroyed: destructors of other process-wide objects may still log at exit.
LogState& State() {
  static auto* state = new LogState();
  return *state;
}

const char* Prefix(LogLevel level) { return level == LogLevel::Info ? "info: " : "error: "; }

}  // namespace

void Log::Write(LogLevel level, Pieces pieces) {
  LogState& s = State();
  s.MakeRoom();
  size_t bytes = 0;
  for (std::string_view piece : pieces) bytes += piece.size();
  bytes = std::min(bytes, kMaxKeptBytes / 4);
  if (s.lines.size() >= kMaxKeptLines || s.used + bytes > s.text.size()) s.DropOldest(bytes);
  char* start = s.text.data() + s.used;
  size_t length = 0;
  for (std::string_view piece : pieces) {
    const size_t n = std::min(piece.size(), bytes - length);
    std::memcpy(start + length, piece.data(), n);
    length += n;
  }
  s.used += length;
  s.lines.push_back({level, std::string_view(start, length)});
  const int shown = static_cast<int>(length);
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), shown, start);
    std::fflush(s.file);
  }
  if (s.echo && level == LogLevel::Error) std::fprintf(stderr, "%s%.*s\n", Prefix(level), shown, start);
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() {
  State().lines.clear();
  State().used = 0;
}

bool Log::Contains(LogLevel level, std::string_view text) { return Count(level, text) > 0; }

size_t Log::Count(LogLevel level, std::string_view text) {
  const auto& lines = State().lines;
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

size_t Log::ErrorCount() {
  const auto& lines = State().lines;
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

void Log::SetFile(std::FILE* file) { State().file = file; }
void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
