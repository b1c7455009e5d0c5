#include <gtest/gtest.h>

#include <unistd.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/WindowRun.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WindowFlags : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("window_flags_" + std::to_string(::getpid()));
  void SetUp() override {
    if (!testing_support::CanOpenWindows()) GTEST_SKIP() << "no display and no xvfb-run";
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Common() const { return "--scene Playground --save-dir " + (dir / "save").string() + " "; }
};

// A window of the size asked for, muted on request, and a terminal left quiet: no lines of
// the sound system's search for a device, no info lines.
TEST_F(WindowFlags, WindowSizeMuteAndAQuietTerminal) {
  const auto png = dir / "small.png", log = dir / "run.log";
  const std::string terminal =
      Output(testing_support::WindowCommandLine(Common() + "--frames 3 --window 800x450 --mute --screenshot " +
                                                png.string() + " --log " + log.string() + " 2>&1 >/dev/null"));
  EXPECT_EQ(terminal, "");
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels);
  stbi_image_free(pixels);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 450);
  EXPECT_NE(ReadFile(log).find("info: audio: muted; the game runs silent\n"), std::string::npos) << ReadFile(log);

  // Without --mute the device is looked for; wherever there is none the game says so once, in
  // the log, and the sound system's own search for one stays off the terminal.
  EXPECT_EQ(
      Output(testing_support::WindowCommandLine(Common() + "--frames 3 --log " + log.string() + " 2>&1 >/dev/null")),
      "");
  const std::string text = ReadFile(log);
  const bool silent = text.find("info: audio: no ") != std::string::npos;
  if (silent) {
    EXPECT_EQ(text.find("info: audio: no "), text.rfind("info: audio: no ")) << text;
  }
  EXPECT_EQ(text.find("error: "), std::string::npos) << text;
}

TEST_F(WindowFlags, BadWindowSizesAreUsageErrors) {
  for (const char* size : {"800", "800x", "x600", "100x50", "800x450x2", "-800x450", "abcxdef"}) {
    const std::string command = std::string(PLATFORMER_BINARY) + " --window " + size + " > /dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << size;
  }
}

// The window carries the game's name and an icon of its own.
TEST_F(WindowFlags, TheWindowIsNamedAfterTheGameAndHasItsIcon) {
  if (std::system("command -v xdotool > /dev/null 2>&1 && command -v xprop > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xdotool or xprop";
  // The game runs until the window has been found and read, then is stopped (its frame count
  // ends it anyway should the window never show).
  const auto probe = dir / "probe.sh";
  std::ofstream(probe) << PLATFORMER_BINARY << " " << Common() << "--frames 3000 > /dev/null 2>&1 &\n"
                       << "game=$!\n"
                       << "id=$(timeout 30 xdotool search --sync --name '^Sword and Axes$' | head -n 1)\n"
                       << "[ -n \"$id\" ] && xprop -id \"$id\" WM_NAME _NET_WM_ICON | head -c 200\n"
                       << "kill $game\nwait $game\n";
  const bool display = std::getenv("DISPLAY") != nullptr;
  const std::string command =
      (display ? std::string() : std::string("xvfb-run -a -s '-screen 0 1280x720x24' ")) + "sh " + probe.string();
  const std::string props = Output(command);
  EXPECT_NE(props.find("WM_NAME(STRING) = \"Sword and Axes\""), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (16 x 16)"), std::string::npos) << props;
}

}  // namespace
