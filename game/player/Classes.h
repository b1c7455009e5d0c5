#pragma once

namespace game {

// Makes every class of game/player known by name to data and tools. Called once at start-up, before
// anything is loaded (app::RegisterAllClasses); calling it again changes nothing.
void RegisterPlayerClasses();

}  // namespace game
