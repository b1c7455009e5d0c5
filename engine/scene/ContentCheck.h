#pragma once

#include <string>
#include <vector>

#include "engine/core/LoadContext.h"

namespace engine {

// A kind of content file that --check-content loads: every file under content/FOLDER with
// one of the extensions is given to `check` with its content-relative path.
using ContentChecker = void (*)(const std::string& path, LoadContext& ctx);
bool RegisterContentKind(const char* folder, std::vector<std::string> extensions, ContentChecker check);

// Files under content/assets name their kind with "type". Data assets are registered
// classes; other kinds (mixers, say) register the checker that loads them here.
bool RegisterAssetType(const char* type, ContentChecker check);

// A project settings file at the top of content/ ("input.json"), checked when it is there.
bool RegisterSettingsFile(const char* file, ContentChecker check);

// Loads the build list, every settings file, every scene, template and data asset, and every
// registered kind.
// Returns the problems, one line each.
std::vector<std::string> CheckContent();

}  // namespace engine
