#pragma once

namespace game {

// Makes every class of game/dialogue known by name to data and tools. Called once at start-up, before
// anything is loaded (app::RegisterAllClasses); calling it again changes nothing.
void RegisterDialogueClasses();

}  // namespace game
