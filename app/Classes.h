#pragma once

namespace app {

// Makes every class of the engine and the game known by name to data and tools, module by
// module. Called once at start-up, before anything is loaded; calling it again changes nothing.
void RegisterAllClasses();

}  // namespace app
