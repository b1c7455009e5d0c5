#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempDir.h"

namespace economy_test {
namespace {

constexpr int kFramesToTheRetry = 1990;  // 33.2 s: respawned, not yet moving
constexpr int kFramesToTheMenu = 2850;   // 47.5 s: back in the main menu after the second death

// Plays the game headless from build index 0 with the walk script, as a player would in the
// window, with the playground (build index 6) as the level to play: the store, the objects of
// the last scene and the log tell what happened.
class PlaygroundWalk : public ::testing::Test {
 protected:
  void Play(int frames) {
    const std::string log = (dir.Path() / "walk.log").string();
    const std::string command = std::string(PLATFORMER_BINARY) + " --headless --content " + PLATFORMER_CONTENT_DIR +
                                " --save-dir " + dir.Path().string() + " --now 2026-12-22T18:15:11 --store-init " +
                                PLATFORMER_FIXTURES_DIR + "/economy_scripts/playground_store.json --input " +
                                PLATFORMER_FIXTURES_DIR + "/economy_scripts/playground_walk.txt --frames " +
                                std::to_string(frames) + " --dump-objects --dump-store --log " + log + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    std::istringstream documents(out);
    documents >> objects >> store;
    std::ifstream file(log);
    std::stringstream lines;
    lines << file.rdbuf();
    logText = lines.str();
  }
  const nlohmann::json& Object(const std::string& path) const {
    for (const auto& o : objects)
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path;
    static const nlohmann::json none = nlohmann::json::object();
    return none;
  }
  std::string Text(const std::string& path) const {
    for (const auto& c : Object(path).value("components", nlohmann::json::array()))
      if (c["type"] == "UIText") return c["fields"]["text"];
    return "(no text)";
  }
  size_t Count(const std::string& line) const {
    size_t count = 0;
    for (size_t at = logText.find(line); at != std::string::npos; at = logText.find(line, at + 1)) ++count;
    return count;
  }

  testing_support::TempDir dir;
  nlohmann::json objects, store;
  std::string logText;
};

TEST_F(PlaygroundWalk, RetryRespawnsAtTheCheckpointWithTheBoughtApple) {
  Play(kFramesToTheRetry);
  EXPECT_EQ(store["Vidas"]["int"], 1) << "one life for playing, one for the retry";
  EXPECT_EQ(store["NumEscena"]["int"], 6);
  EXPECT_EQ(store["Moneda"]["text"], "true") << "the first coin, before the thorns";
  EXPECT_EQ(store["Cofre 1 (1)"]["text"], "true") << "the chest after the pond";
  EXPECT_EQ(store["MonedasSave"]["int"], 2) << "the chest's three coins came to the player; five went on the apple";
  EXPECT_EQ(store["Consumible1Save"]["int"], 1);
  EXPECT_FLOAT_EQ(store["checkPointPositionX"]["float"].get<float>(), 24.0f);
  EXPECT_EQ(Count("info: Showing interstitial ad."), 1u) << "the checkpoint's interstitial";

  const nlohmann::json& player = Object("Player");
  EXPECT_FLOAT_EQ(player["position"][0].get<float>(), 24.0f);
  EXPECT_TRUE(player["activeInHierarchy"].get<bool>());
  EXPECT_FALSE(Object("HUD/GameOver")["active"].get<bool>());
  EXPECT_EQ(Text("HUD/Consumibles/Manzana/Cantidad"), "1") << "the apple comes back with the retry";
  EXPECT_EQ(Text("HUD/Contadores/ContadorMonedas/Cantidad"), "2");
}

TEST_F(PlaygroundWalk, TheMenuShowsTheLivesLeftAndTheCountdown) {
  Play(kFramesToTheMenu);
  EXPECT_EQ(Text("Canvas/Vidas/Texto"), "1/3");
  // The first life went at the start of the walk; the next one comes an hour after that.
  const std::string countdown = Text("Canvas/Temporizador/Texto");
  ASSERT_EQ(countdown.size(), 5u) << countdown;
  const int remaining = std::stoi(countdown.substr(0, 2)) * 60 + std::stoi(countdown.substr(3, 2));
  EXPECT_GE(remaining, 3600 - 48) << countdown;
  EXPECT_LE(remaining, 3600 - 46) << countdown;
  EXPECT_EQ(store["Vidas"]["int"], 1);
  EXPECT_EQ(store["LastLifeTime"]["text"], "2026-12-22T18:15:11");
}

}  // namespace
}  // namespace economy_test
