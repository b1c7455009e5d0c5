#pragma once

#include <string>

namespace bench {

// A generated level for scaling measurements, made as a designer makes one: `units` copies of
// a small cluster of template instances laid out on a wide grid, of which only the few around
// the camera are on screen. Each cluster is five objects: a ground slab, a crate resting on it
// (a dynamic body that falls asleep) with an idle spark effect, and a coin trigger with a
// feather sprite under it. Only engine components, so the figures follow the engine.
constexpr int kObjectsPerUnit = 5;

// Points the asset cache at a content folder of its own in the temporary folder: the game's
// content (its sprites, layers and settings) seen through links, plus the generated templates.
// Generated levels live there, never in the game's content. Also quiets the log.
void UseStressContent();

// Writes the level (UseStressContent first) and returns its content path. A flat level writes
// every object out in full instead of naming its template.
std::string WriteStressScene(int units, const std::string& name, bool flat = false);

}  // namespace bench
