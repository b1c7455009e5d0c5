#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// A kept line; its text stays valid until the next line is written or the log is cleared.
struct LogLine {
  LogLevel level;
  std::string_view text;
};

// The debug log. The newest lines are kept in memory (a bounded window, so a long session or
// a chatty component costs a fixed amount) for tests and tools to read; every line also goes to
// the log file when one is set. Only errors reach the terminal: info lines come many a second
// in play and belong in the file.
//
// The window's room is taken once, when the first line comes: writing a line in play
// allocates nothing. A line made of pieces (Info({"a ", name, " b"})) is joined right into it.
class Log {
 public:
  using Pieces = std::initializer_list<std::string_view>;
  static void Info(std::string_view text) { Write(LogLevel::Info, {text}); }
  static void Info(Pieces pieces) { Write(LogLevel::Info, pieces); }
  static void Error(std::string_view text) { Write(LogLevel::Error, {text}); }
  static void Error(Pieces pieces) { Write(LogLevel::Error, pieces); }
  static void Write(LogLevel level, std::string_view text) { Write(level, {text}); }
  static void Write(LogLevel level, Pieces pieces);

  // How many lines the memory keeps at most, and how many bytes of text; older lines make way
  // for new ones. A longer line than a quarter of the text room is kept cut to that.
  static constexpr size_t kMaxKeptLines = 50000;
  static constexpr size_t kMaxKeptBytes = size_t{2} << 20;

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
