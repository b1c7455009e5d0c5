/*
 * Runs the game binary as a child process through the shell and judges it from outside, by exit
 * status, printed text and the files it leaves. A test builds one argument string, usually around
 * the small fixture content, and hands it to a helper that returns either stdout with the status
 * or stderr alone. JSON output is parsed only after the status has been asserted where a failed
 * run would leave nothing to parse. Separate runs share state only through files, whose names
 * carry the test's process id so that test processes running at the same time don't collide.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "tests/support/WindowRun.h"

namespace {

struct RunResult {
  // Stays -1 when the pipe can't be opened or the game doesn't exit normally, for instance when a
  // signal kills it. A crash therefore never passes for the 0 or 1 the tests expect.
  int status = -1;
  std::string out;
};

// Runs the game binary with arguments; stdout is captured, stderr discarded.
RunResult RunGame(const std::string& args) {
  // The shell splits the string, so one call can carry several options; a value holding spaces
  // would need its own quotes.
  std::string command = std::string(PLATFORMER_BINARY) + " " + args + " 2>/dev/null";
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  // pclose waits for the child, so it comes after the pipe is read to its end. It returns a wait
  // status, not the exit code, hence the macros on the next line.
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs the game binary with arguments and returns what it printed on stderr.
std::string RunGameTerminal(const std::string& args) {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // is dropped. The other way round, both would end in /dev/null.
  std::string command = std::string(PLATFORMER_BINARY) + " " + args + " 2>&1 >/dev/null";
  std::string err;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return err;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) err.append(buffer, n);
  pclose(pipe);
  return err;
}

const std::string kRunnerContent = std::string("--content ") + PLATFORMER_FIXTURES_DIR + "/runner";

std::string TempFile(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
  // The unnamed stream is closed at the end of this statement, so the text is on disk before a
  // game process opens the file. An existing file is overwritten.
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace

TEST(Runner, DumpsEveryObjectOfTheStartScene) {
  RunResult r = RunGame("--headless " + kRunnerContent + " --frames 60 --dump-objects");
  ASSERT_EQ(r.status, 0);
  auto objects = nlohmann::json::parse(r.out);
  // Stops the test here on a wrong count, since the checks below index up to 2.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["path"], "Camera");
  EXPECT_EQ(objects[0]["tag"], "MainCamera");
  EXPECT_EQ(objects[2]["path"], "Group/Moneda (1)");
  EXPECT_EQ(objects[2]["active"], false);
  EXPECT_EQ(objects[2]["position"][0], 3.0);
}

TEST(Runner, StartsInASceneByIndexNameOrPath) {
  for (const char* scene : {"1", "Second", "scenes/Second.json"}) {
    RunResult r = RunGame("--headless " + kRunnerContent + " --scene " + scene + " --frames 1 --dump-objects");
    ASSERT_EQ(r.status, 0) << scene;
    EXPECT_EQ(nlohmann::json::parse(r.out)[0]["path"], "Only") << scene;
  }
}

TEST(Runner, UsageAndDataErrorsExitWithOne) {
  const std::string badScript = TempFile("bad_input.txt", "0 axis Horizontal 1\n0.5 jump now\n");
  const char* cases[] = {"--scene 9", "--scene Nowhere", "--now yesterday", "--frames -3", "--no-such-flag"};
  for (const char* args : cases) EXPECT_EQ(RunGame("--headless " + kRunnerContent + " " + args).status, 1) << args;
  std::string log = TempFile("bad_input.log", "");
  EXPECT_EQ(RunGame("--headless " + kRunnerContent + " --input " + badScript + " --log " + log).status, 1);
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("bad_input.txt:2: unknown action"), std::string::npos) << line;
}

TEST(Runner, ListsComponentsAndChecksContent) {
  RunResult list = RunGame("--list-components");
  ASSERT_EQ(list.status, 0);
  auto classes = nlohmann::json::parse(list.out);
  ASSERT_TRUE(classes.is_array());
  EXPECT_FALSE(classes.empty());
  for (const auto& c : classes) {
    EXPECT_TRUE(c.contains("fields") && c.contains("methods") && c.contains("sequences")) << c.dump();
    if (c["name"] != "ComboPlayer") continue;
    // Designer data and the controller's own run-time state are told apart.
    for (const auto& f : c["fields"]) {
      if (f["name"] == "speed") {
        EXPECT_FALSE(f.contains("state"));
      }
      if (f["name"] == "_isGrounded") {
        // A missing key reads as false here, so it fails the check instead of throwing.
        EXPECT_EQ(f.value("state", false), true);
      }
    }
  }

  EXPECT_EQ(RunGame("--check-content").status, 0) << "the game's own content is clean";
  // Both faults must be reported by the same run, so the check has to go on after the first one.
  RunResult bad = RunGame(std::string("--check-content --content ") + PLATFORMER_FIXTURES_DIR + "/runner_bad");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error: scenes/Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""),
            std::string::npos)
      << bad.out;
  EXPECT_NE(bad.out.find("error: build.json: /scenes/1: missing scene file \"scenes/Gone.json\""), std::string::npos)
      << bad.out;
}

TEST(Runner, StoreInitDumpAndSaveDir) {
  // The json delimiter is needed because the text itself contains a parenthesis followed by a
  // quote, in "Moneda (1)", which would end a plain raw string.
  const std::string init = TempFile("init.json", R"json({"Vidas": {"int": 2}, "Moneda (1)": {"text": "true"}})json");
  auto dir = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_saves");
  std::filesystem::remove_all(dir);
  const std::string base = "--headless " + kRunnerContent + " --frames 1 ";

  RunResult first = RunGame(base + "--save-dir " + dir.string() + " --store-init " + init + " --dump-store");
  ASSERT_EQ(first.status, 0);
  auto dumped = nlohmann::json::parse(first.out);
  EXPECT_EQ(dumped["Vidas"]["int"], 2);
  EXPECT_EQ(dumped["Moneda (1)"]["text"], "true");

  // The store lives on in its directory; without one, a headless run starts empty.
  EXPECT_EQ(nlohmann::json::parse(RunGame(base + "--save-dir " + dir.string() + " --dump-store").out), dumped);
  EXPECT_EQ(nlohmann::json::parse(RunGame(base + "--dump-store").out), nlohmann::json::object());

  const std::string bad = TempFile("bad_init.json", R"({"Vidas": {"integer": 2}})");
  EXPECT_EQ(RunGame(base + "--store-init " + bad).status, 1);
  std::filesystem::remove_all(dir);
}

// A swim in the playground writes info lines every physics step: they go to the log file, and
// the terminal shows only what went wrong.
TEST(Runner, InfoLinesGoToTheLogFileAndOnlyErrorsToTheTerminal) {
  const std::string log = TempFile("swim.log", "");
  const std::string swim = std::string(PLATFORMER_FIXTURES_DIR) + "/player_scripts/playground.txt";
  EXPECT_EQ(RunGameTerminal("--headless --scene Playground --frames 1500 --input " + swim + " --log " + log), "");
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("info: Player Entro en el collider de Estanque\n"), std::string::npos);

  const std::string terminal = RunGameTerminal("--headless " + kRunnerContent + " --scene Nowhere");
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(terminal.rfind("error: ", 0), 0u) << terminal;
}

// --profile writes a header naming every stage, then one line per frame: its number, the
// microseconds of each stage and the frame's total, which is never less than its stages.
TEST(Runner, ProfileWritesEachFrameByStage) {
  const std::string file = TempFile("profile.txt", "");
  ASSERT_EQ(RunGame("--headless " + kRunnerContent + " --frames 30 --profile " + file).status, 0);
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "frame\tinput\tphysics\tframe hooks\tsequences\tanimation\tlate hooks\tdrawing\taudio\ttotal");
  int frames = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double number = 0, value = 0, stages = 0;
    fields >> number;
    std::vector<double> values;
    while (fields >> value) values.push_back(value);
    // Eight stages and the total; the frame number was read before. A column that isn't a number
    // ends the reading early and shows up as a wrong count.
    ASSERT_EQ(values.size(), 9u) << line;
    for (size_t i = 0; i + 1 < values.size(); ++i) stages += values[i];
    // The half microsecond leaves room for rounding: stages adding up to 100.4 pass against a
    // total of 100.
    EXPECT_GE(values.back() + 0.5, stages) << line;
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(RunGame("--headless " + kRunnerContent + " --frames 1 --profile /no/such/folder/p.txt").status, 1);
}
