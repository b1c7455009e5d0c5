#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempDir.h"

// Every level's replay (content/replays/NAME.txt) played by the headless runner from the level's
// start: it must reach the level's exit, so the log shows the next scene loaded, and play clean,
// without an error line. A level changed so that its replay no longer gets through fails here.

namespace {

struct Replay {
  const char* scene;
  int storedLevel;  // "NumEscena" in the store as the previous level leaves it; 0: none yet
  int frames;       // a few seconds more than the replay takes to reach the exit
  const char* next;
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.scene; }

class LevelReplay : public ::testing::TestWithParam<Replay> {
 protected:
  // Plays `script` from the level's start and checks that it reaches the exit, cleanly.
  void PlaysThrough(const std::string& script) {
    const Replay& r = GetParam();
    const std::string log = (dir.Path() / "replay.log").string();
    std::string command = std::string(PLATFORMER_BINARY) + " --headless --content " + PLATFORMER_CONTENT_DIR +
                          " --scene " + r.scene + " --input " + script + " --frames " + std::to_string(r.frames) +
                          " --log " + log;
    if (r.storedLevel > 0) {
      const std::string store = (dir.Path() / "store.json").string();
      std::ofstream(store) << "{ \"NumEscena\": { \"int\": " << r.storedLevel << " } }";
      command += " --store-init " + store;
    }
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    const std::string lines = text.str();
    EXPECT_NE(lines.find(std::string("info: scene loaded: ") + r.next + " (build index"), std::string::npos)
        << r.scene << "'s replay does not reach its exit to " << r.next << "; its log:\n"
        << lines;
    std::istringstream each(lines);
    for (std::string line; std::getline(each, line);) EXPECT_NE(line.rfind("error:", 0), 0u) << line;
  }
  std::string Recorded() const { return std::string(PLATFORMER_CONTENT_DIR) + "/replays/" + GetParam().scene + ".txt"; }

  testing_support::TempDir dir;
};

TEST_P(LevelReplay, ReachesTheExit) { PlaysThrough(Recorded()); }

// A controller has no space key: the same run with every double jump on its A ("AirJump") must
// get through too, so no level asks for a jump only the keyboard can make.
TEST_P(LevelReplay, ReachesTheExitWithAController) {
  std::ifstream in(Recorded());
  const std::string controller = (dir.Path() / "controller.txt").string();
  std::ofstream out(controller);
  for (std::string line; std::getline(in, line);) {
    for (const char* key : {"key down space", "key up space"}) {
      const size_t at = line.find(key);
      if (at == std::string::npos) continue;
      line.replace(at, std::string(key).size(), key[4] == 'd' ? "button down AirJump" : "button up AirJump");
    }
    out << line << "\n";
  }
  out.close();
  PlaysThrough(controller);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay,
                         ::testing::Values(Replay{"Pueblo", 0, 7000, "Bosque"}, Replay{"Bosque", 2, 8400, "Castillo"},
                                           Replay{"Castillo", 3, 8700, "Guarida"}, Replay{"Guarida", 4, 7800, "Final"},
                                           Replay{"Final", 5, 820, "MenuPrincipal"}),
                         [](const ::testing::TestParamInfo<Replay>& each) { return std::string(each.param.scene); });

}  // namespace

// The ending's button starts the next game from the first level: the menu's play must not
// bring the player back to the ending.
TEST(Journey, AfterTheEndingPlayStartsFromTheFirstLevelAgain) {
  testing_support::TempDir dir;
  const std::string store = (dir.Path() / "store.json").string();
  std::ofstream(store) << "{ \"NumEscena\": { \"int\": 5 }, \"MonedasSave\": { \"int\": 7 } }";
  const std::string command = std::string(PLATFORMER_BINARY) + " --headless --content " + PLATFORMER_CONTENT_DIR +
                              " --scene Final --input " + PLATFORMER_CONTENT_DIR + "/replays/Final.txt --frames 820" +
                              " --store-init " + store + " --dump-store 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out.find("NumEscena"), std::string::npos) << out;
  EXPECT_NE(out.find("MonedasSave"), std::string::npos) << "what was earned stays:\n" << out;
}
