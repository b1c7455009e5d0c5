#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempDir.h"

namespace player_test {
namespace {

// Plays the playground headless with the tour script: every Part of the player and its vitals
// in one run, seen through the runner's log and object dump.
class PlaygroundTour : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string log = (dir.Path() / "tour.log").string();
    const std::string command =
        std::string(PLATFORMER_BINARY) + " --headless --scene Playground --content " + PLATFORMER_CONTENT_DIR +
        " --save-dir " + dir.Path().string() + " --input " + PLATFORMER_FIXTURES_DIR +
        "/player_scripts/playground.txt --frames 1500 --dump-objects --log " + log + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) dump.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    std::ifstream file(log);
    std::stringstream lines;
    lines << file.rdbuf();
    logText = lines.str();
    objects = nlohmann::json::parse(dump);
  }
  size_t Count(const std::string& line) const {
    size_t count = 0;
    for (size_t at = logText.find(line); at != std::string::npos; at = logText.find(line, at + 1)) ++count;
    return count;
  }
  const nlohmann::json* Object(const std::string& path) const {
    for (const auto& o : objects)
      if (o["path"] == path) return &o;
    return nullptr;
  }

  testing_support::TempDir dir;
  std::string dump, logText;
  nlohmann::json objects;
};

TEST_F(PlaygroundTour, WalksFightsHealsSwimsAndDrowns) {
  EXPECT_EQ(Count("error: "), 0u) << logText.substr(0, 2000);
  // Three sword strikes and one axe on the practice dummy.
  EXPECT_EQ(Count("Muñeco hit for 1"), 4u);
  EXPECT_NE(logText.find("Muñeco hit for 1 (hits 4, damage 4)"), std::string::npos);
  EXPECT_EQ(Count("info: Pocion recibida"), 1u);      // the heart on the low platform, after the thorns
  EXPECT_EQ(Count("info: Pocion Menor Tomada"), 1u);  // the map potion of the high platform, drunk
  EXPECT_GT(Count("info: Gordo"), 10u);               // drifting down the slow-fall column
  EXPECT_GT(Count("info: noRespiro"), 100u);          // under water until the oxygen ran out

  const nlohmann::json* gameOver = Object("HUD/GameOver");
  ASSERT_NE(gameOver, nullptr);
  EXPECT_TRUE((*gameOver)["active"].get<bool>());
  EXPECT_FALSE((*Object("HUD/Controles"))["active"].get<bool>());
  EXPECT_FALSE((*Object("HUD/Joystick"))["active"].get<bool>());
  EXPECT_EQ(Object("Muñeco"), nullptr) << "the death removes the enemies";
}

}  // namespace
}  // namespace player_test
