#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"

namespace engine {

// Reads a JSON file; a missing file or a syntax error is one error line in ctx (with the
// line and column of a syntax error).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, LoadContext& ctx);

// Reports every key of `object` that is not in `allowed` as an unknown key.
void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed, LoadContext& ctx,
               std::string_view what);

}  // namespace engine
