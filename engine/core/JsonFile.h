#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"

namespace engine {

// Parses designer or player data. A syntax error (with its line and column), a number too
// large for JSON, or a key written twice in one object (which would otherwise silently keep
// only its last value) is one error line in ctx.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, LoadContext& ctx);

// Reads and parses a file; a file that cannot be read is one error line.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, LoadContext& ctx);

// Reports every key of `object` that is not in `allowed` as an unknown key.
void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, LoadContext& ctx,
               std::string_view what);

}  // namespace engine
