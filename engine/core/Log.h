#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log. The newest lines are kept in memory (a bounded window, so a long session or
// a chatty component costs a fixed amount) for tests and tools to read; every line also goes to
// the log file when one is set. Only errors reach the terminal: info lines come many a second
// in play and belong in the file.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // How many lines the memory keeps at most; older ones make way for new ones.
  static constexpr size_t kMaxKeptLines = 50000;

  // The kept lines, oldest first.
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when some kept line has this level and exactly this text.
  static bool Contains(LogLevel level, std::string_view text);
  static size_t Count(LogLevel level, std::string_view text);
  static size_t ErrorCount();

  // Lines also go to this file ("info: TEXT" / "error: TEXT"); nullptr stops it.
  static void SetFile(std::FILE* file);
  // Echo error lines on stderr (on by default). Info lines are never echoed.
  static void SetEcho(bool echo);
};

}  // namespace engine
