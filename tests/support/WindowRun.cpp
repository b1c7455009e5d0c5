/*
 * Builds the shell commands that window tests use to start the game.
 */
#include "WindowRun.h"

#include <cstdlib>

namespace testing_support {

namespace {
bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }
}  // namespace

// xvfb-run is looked up only when DISPLAY is unset.
bool CanOpenWindows() { return HaveDisplay() || std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// The arguments enter the shell line unchanged, so the caller does any quoting.
std::string WindowCommandLine(const std::string& arguments) {
  return std::string("ASAN_OPTIONS=detect_leaks=0 ") +
         (HaveDisplay() ? "" : "xvfb-run -a -s '-screen 0 1280x720x24' ") + PLATFORMER_BINARY + " " + arguments;
}

std::string WindowCommand(const std::string& arguments) { return WindowCommandLine(arguments) + " > /dev/null 2>&1"; }

}  // namespace testing_support
