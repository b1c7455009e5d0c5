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

// The debug log. Every line is also kept in memory so that tests and tools can read it.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when some kept line has this level and exactly this text.
  static bool Contains(LogLevel level, std::string_view text);
  static size_t Count(LogLevel level, std::string_view text);
  static size_t ErrorCount();

  // Lines also go to this file ("info: TEXT" / "error: TEXT"); nullptr stops it.
  static void SetFile(std::FILE* file);
  // Echo lines on stderr (on by default).
  static void SetEcho(bool echo);
};

}  // namespace engine
