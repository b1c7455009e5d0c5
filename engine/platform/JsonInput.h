#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"

namespace engine {

// Parses the JSON text of a platform data file (store init file, settings). A syntax error
// or a key written twice in one object is one error line in ctx; a key written twice would
// otherwise silently keep only its last value.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, LoadContext& ctx);

// Reads and parses a file; a file that cannot be read is one error line.
std::optional<nlohmann::json> ReadJsonInput(const std::filesystem::path& file, LoadContext& ctx);

}  // namespace engine
