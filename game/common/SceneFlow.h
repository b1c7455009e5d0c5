#pragma once

#include <string_view>

namespace engine {
class Component;
}

// Moving between the scenes of the build list: the levels by build index, the main menu by
// name. Every way of entering a level (play, retry, exits, portals) goes through here, so an
// index the build list does not have is caught before anything is spent or stored.
namespace game::SceneFlow {

inline constexpr std::string_view kMainMenu = "MenuPrincipal";

// True when the build list has a scene at this index.
bool IsInBuildList(int buildIndex);

// Reports an index outside the build list as one error line naming `who`, and loads the
// main menu instead.
void ReportOutsideBuildList(int buildIndex, const engine::Component& who);

// Requests the scene at `buildIndex` (it replaces this one after the frame). An index outside
// the build list is reported and the main menu is loaded instead; false then.
bool LoadLevel(int buildIndex, const engine::Component& who);

void LoadMainMenu();

}  // namespace game::SceneFlow
