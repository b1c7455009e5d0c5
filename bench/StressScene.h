#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace bench {

// A generated level for scaling measurements: `units` copies of a small cluster laid out on a
// wide grid, of which only the few around the camera are on screen. Each cluster is five
// objects: a ground slab, a crate resting on it (a dynamic body that falls asleep), an idle
// spark effect on the crate, a coin trigger and a feather sprite under the coin. Only engine
// components, so the measurement follows the engine and not the game's classes.
constexpr int kObjectsPerUnit = 5;
nlohmann::json MakeStressScene(int units);

// Writes the scene to a file of its own (absolute path) and returns that path: generated scenes
// live in the temporary folder, never in the content.
std::string WriteStressScene(int units, const std::string& name);

// The game's content as every benchmark of the engine sees it: its folder as the content root,
// its layers and collision matrix, quiet logs.
void UseGameContent();

}  // namespace bench
