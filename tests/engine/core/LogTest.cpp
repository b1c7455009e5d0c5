#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;

// A session that logs all the time (a component in water writes lines every step) keeps a
// bounded window of the newest lines, in order, and the counts read that window.
TEST(Log, KeepsABoundedWindowOfTheNewestLines) {
  Log::Clear();
  const size_t written = 3 * Log::kMaxKeptLines + 7;
  for (size_t i = 0; i < written; ++i) Log::Info("line " + std::to_string(i));
  Log::Error("last");

  const auto& lines = Log::Lines();
  EXPECT_LE(lines.size(), Log::kMaxKeptLines);
  EXPECT_GE(lines.size(), Log::kMaxKeptLines / 2) << "the window stays generous for tests";
  EXPECT_EQ(lines.back().text, "last");
  EXPECT_EQ(lines[lines.size() - 2].text, "line " + std::to_string(written - 1));
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    ASSERT_EQ(std::stoul(lines[i].text.substr(5)), std::stoul(lines[i - 1].text.substr(5)) + 1) << "oldest first, none lost in between";
  EXPECT_EQ(Log::ErrorCount(), 1u);
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "line " + std::to_string(written - 2)));
  EXPECT_FALSE(Log::Contains(LogLevel::Info, "line 0"));
  Log::Clear();
}
