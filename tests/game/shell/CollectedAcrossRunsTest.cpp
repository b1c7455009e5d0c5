/*
 * Runs the built game twice as a separate process on one temporary save folder and compares the
 * stores the two runs print. Play() builds the command line, collects the process's standard
 * output and parses it as JSON. The folder is all that links the runs, so the first must have
 * ended before the second starts, which pclose() ensures by waiting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempDir.h"

namespace {

// Two plays of the playground on one save folder, each walking over the first coin.
class CollectedAcrossRuns : public ::testing::Test {
 protected:
  // The stream is a temporary, so the script is flushed and closed before a run reads it.
  CollectedAcrossRuns() { std::ofstream(script()) << "0.2 axis Horizontal 1\n1.2 axis Horizontal 0\n"; }
  std::string script() const { return (dir.Path() / "walk.txt").string(); }

  // Output that is not JSON gives a discarded value instead of an exception, and the is_object()
  // asserts then stop the test.
  nlohmann::json Play() {
    const std::string command = std::string(PLATFORMER_BINARY) + " --headless --content " + PLATFORMER_CONTENT_DIR +
                                " --scene Playground --save-dir " + (dir.Path() / "save").string() + " --input " +
                                script() + " --frames 120 --dump-store 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
    return nlohmann::json::parse(out, nullptr, false);
  }

  testing_support::TempDir dir;
};

TEST_F(CollectedAcrossRuns, ACoinPickedUpInOneRunIsGoneInTheNextAndPaysOnce) {
  nlohmann::json first = Play();
  ASSERT_TRUE(first.is_object());
  ASSERT_EQ(first["Moneda"]["text"], "true");
  const int coins = first["MonedasSave"]["int"];
  ASSERT_GT(coins, 0);

  // The same walk again: a coin that came back would pay a second time and raise the total above
  // the first run's.
  nlohmann::json second = Play();
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["MonedasSave"]["int"], coins);
}

}  // namespace
