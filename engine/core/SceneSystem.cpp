/*
 * Keeps one table of system factories for the whole process, indexed by slot: Set fills it, At
 * reads an entry, and Missing names the gaps.
 */
#include "engine/core/SceneSystem.h"

#include <array>
#include <cassert>

namespace engine {
namespace {
std::array<SceneSystems::Entry, kSystemSlots>& Catalog() {
  // Made on the first call, so a registration that runs in a static initializer finds it built,
  // whatever the order of the source files.
  static std::array<SceneSystems::Entry, kSystemSlots> catalog;
  return catalog;
}
}  // namespace

const char* SystemSlotName(SystemSlot slot) {
  switch (slot) {
    case SystemSlot::UI: return "UI";
    case SystemSlot::Physics: return "Physics";
    case SystemSlot::Animators: return "Animators";
    case SystemSlot::Render: return "Render";
    case SystemSlot::Cameras: return "Cameras";
    case SystemSlot::Count: break;
  }
  return "?";
}

void SceneSystems::Set(SystemSlot slot, Entry entry) {
  Entry& place = Catalog()[static_cast<size_t>(slot)];
  // The same factory may be set twice; a different one for a filled slot fails the assert.
  assert((!place.make || place.make == entry.make) && "one system per slot");
  place = entry;
}

const SceneSystems::Entry& SceneSystems::At(size_t slot) { return Catalog()[slot]; }

std::string SceneSystems::Missing() {
  std::string missing;
  for (size_t slot = 0; slot < kSystemSlots; ++slot) {
    if (Catalog()[slot].make) continue;
    if (!missing.empty()) missing += ", ";
    missing += SystemSlotName(static_cast<SystemSlot>(slot));
  }
  return missing;
}

}  // namespace engine
