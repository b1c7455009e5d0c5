#pragma once

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// What the exits and portals share.
namespace game::LevelExit {

// Leaves the level for the scene at `buildIndex`: clears this level's checkpoint (the next
// level must not start the player there), stores the index under "NumEscena" when asked, and
// requests the scene. An index outside the build list changes nothing in the store: one error
// line naming `who`, and the main menu is loaded instead.
bool GoTo(int buildIndex, const engine::Component& who, bool storeIndex);

// The tags the exits and portals tell apart.
bool IsPortal(const engine::GameObject& object);
bool IsUntagged(const engine::GameObject& object);

}  // namespace game::LevelExit
