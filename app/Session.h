#pragma once

#include "app/Options.h"

namespace app {

// Sets the engine up from the options, runs the game or the headless runner, and returns
// the exit status: 0 for a normal end, 1 for a data or usage error.
int Run(const Options& options, const char* argv0);

}  // namespace app
