#pragma once

#include <string>

namespace testing_support {

// The command that runs the game in a real window: under a virtual X server when there is no
// display, with its output discarded. The window's system libraries (D-Bus, the GL driver)
// keep a few blocks until exit that LeakSanitizer reports without a usable stack, so leak
// checking is off for this child only (valgrind shows no leak of ours in window runs).
std::string WindowCommand(const std::string& arguments);
// The same command line without the redirection of its output, for a test to add its own.
std::string WindowCommandLine(const std::string& arguments);
// False when there is neither a display nor xvfb-run: window tests skip.
bool CanOpenWindows();

}  // namespace testing_support
