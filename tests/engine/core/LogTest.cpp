#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"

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
    ASSERT_EQ(std::stoul(std::string(lines[i].text.substr(5))),
              std::stoul(std::string(lines[i - 1].text.substr(5))) + 1)
        << "oldest first, none lost in between";
  EXPECT_EQ(Log::ErrorCount(), 1u);
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "line " + std::to_string(written - 2)));
  EXPECT_FALSE(Log::Contains(LogLevel::Info, "line 0"));
  Log::Clear();
}

// Lines keep coming in play (a component in water logs every step): once the window's room is
// taken, writing them, joined from pieces, allocates nothing, even as the oldest make way.
TEST(Log, WritingInPlayAllocatesNothing) {
  Log::Clear();
  Log::Info("first");
  const std::string name = "a name too long for the small-string room of a std::string";
  const uint64_t before = testing_support::AllocationCount();
  for (size_t i = 0; i < 2 * Log::kMaxKeptLines; ++i) Log::Info({"line of ", name, " in water"});
  EXPECT_EQ(testing_support::AllocationCount(), before);
  EXPECT_EQ(Log::Lines().back().text, "line of " + name + " in water");
  Log::Clear();
}

// Long lines fill the text room before the line count is reached: the oldest go then, the
// newest stay whole and in order, and a line longer than a quarter of the room is kept cut.
TEST(Log, TheTextRoomBoundsTheWindowToo) {
  Log::Clear();
  const std::string big(Log::kMaxKeptBytes / 100, 'x');
  for (int i = 0; i < 1000; ++i) Log::Info({big, std::to_string(i)});
  const auto& lines = Log::Lines();
  ASSERT_LE(lines.size(), 100u);
  ASSERT_GE(lines.size(), 50u);
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i].text, big + std::to_string(1000 - lines.size() + i)) << "line " << i;

  Log::Error(std::string(Log::kMaxKeptBytes, 'y'));
  EXPECT_EQ(Log::Lines().back().text, std::string(Log::kMaxKeptBytes / 4, 'y'));
  EXPECT_EQ(Log::ErrorCount(), 1u);
  Log::Clear();
}
