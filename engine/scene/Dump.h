#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

// Every object of the scene, depth first: path, tag, layer, active flags, world position,
// local scale, and each component with its type, enabled flag and fields.
nlohmann::json DumpObjects(const Scene& scene);
// Every registered class with its base, fields, methods and sequences.
nlohmann::json ListComponents();

}  // namespace engine
