/*
 * Loads content files through registered checkers and gathers what they report as text lines.
 * Checkers are kept in three registries: by folder, by settings file, and by the "type" text of
 * files under assets, which CheckAsset consults. CheckContent goes through the build list, then
 * the settings files, then the folders in the order they were registered. A checker has to be
 * registered before CheckContent runs to take part.
 */
#include "engine/scene/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/input/InputDevices.h"
#include "engine/scene/Assets.h"
#include "engine/scene/DataAsset.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

struct ContentKind {
  std::string folder;
  std::vector<std::string> extensions;
  ContentChecker check;
};

// The registries are function-local statics because registration happens during static
// initialisation, as kBuiltInKinds shows: each one is built by the first call that needs it,
// whatever the order of the globals.
std::unordered_map<std::string, ContentChecker>& AssetTypes() {
  static std::unordered_map<std::string, ContentChecker> types;
  return types;
}

std::vector<ContentKind>& Kinds() {
  static std::vector<ContentKind> kinds;
  return kinds;
}

std::vector<std::pair<std::string, ContentChecker>>& SettingsFiles() {
  static std::vector<std::pair<std::string, ContentChecker>> files;
  return files;
}

// Content-relative paths of the files under `folder`, sorted for a stable report.
std::vector<std::string> FilesUnder(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  std::error_code ec;
  const auto root = Assets::ContentRoot();
  // A folder that does not exist gives an empty list rather than a problem.
  if (!std::filesystem::is_directory(root / folder, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec || !it->is_regular_file()) continue;
    const std::string ext = it->path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // generic_string writes forward slashes on every platform, so a file is named the same way
    // everywhere, for example "templates/props/crate.json".
    out.push_back(std::filesystem::relative(it->path(), root).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void CheckScene(const std::string& path, LoadContext& ctx) {
  std::vector<std::string> errors;
  LoadSceneFile(path, -1, errors);
  for (auto& e : errors) ctx.AddLine(std::move(e));
}

void CheckTemplate(const std::string& path, LoadContext& ctx) {
  // Load errors go to ctx through Get; the template's own check runs only when there is a template
  // to look at.
  if (const ObjectTemplate* t = Assets::Get<ObjectTemplate>(path, &ctx)) t->Check(&ctx);
}

// Reads the JSON once just to choose the checker. A type without a registered checker, or a
// missing or non-text "type", goes on to the DataAsset loader, which reports it. Unreadable JSON
// stops here, so the file is not parsed a second time.
void CheckAsset(const std::string& path, LoadContext& ctx) {
  if (auto json = ReadJsonFile(Assets::Resolve(path), ctx)) {
    if (json->is_object() && json->contains("type") && (*json)["type"].is_string())
      if (auto it = AssetTypes().find((*json)["type"].get<std::string>()); it != AssetTypes().end())
        return it->second(path, ctx);
    Assets::Get<DataAsset>(path, &ctx);
  }
}

void CheckInputBindings(const std::string& path, LoadContext& ctx) {
  std::vector<std::string> errors;
  InputDevices::LoadBindings(Assets::Resolve(path), errors);
  for (auto& e : errors) ctx.AddLine(std::move(e));
}

// Only the side effect of the initialiser matters. Each call returns true, so && runs all four
// from left to right, and scenes, templates and assets are checked in that order.
const bool kBuiltInKinds [[maybe_unused]] = RegisterContentKind("scenes", {".json"}, CheckScene) &&
                                            RegisterContentKind("templates", {".json"}, CheckTemplate) &&
                                            RegisterContentKind("assets", {".json"}, CheckAsset) &&
                                            RegisterSettingsFile("input.json", CheckInputBindings);

}  // namespace

bool RegisterAssetType(const char* type, ContentChecker check) {
  // Registering the same type again replaces its checker, while the two functions below append.
  AssetTypes()[type] = check;
  return true;
}

bool RegisterSettingsFile(const char* file, ContentChecker check) {
  SettingsFiles().emplace_back(file, check);
  return true;
}

bool RegisterContentKind(const char* folder, std::vector<std::string> extensions, ContentChecker check) {
  Kinds().push_back({folder, std::move(extensions), check});
  return true;
}

std::vector<std::string> CheckContent() {
  std::vector<std::string> problems;
  LoadContext::SetContentCheckRunning(true);
  // The flag is cleared by a destructor, so it is also reset when a checker throws.
  struct EndCheck {
    ~EndCheck() { LoadContext::SetContentCheckRunning(false); }
  } endCheck;
  BuildList build;
  build.Load(problems);
  for (const auto& [file, check] : SettingsFiles()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Assets::Resolve(file), ec)) continue;
    LoadContext ctx(file, &problems);
    check(file, ctx);
  }
  for (const ContentKind& kind : Kinds()) {
    for (const std::string& path : FilesUnder(kind.folder, kind.extensions)) {
      // Each file reports into a list of its own, so its lines can be compared with those already
      // in problems. Only lines with exactly the same text count as repeats.
      std::vector<std::string> lines;
      LoadContext ctx(path, &lines);
      kind.check(path, ctx);
      // An asset already reported through another file's reference is reported only once.
      for (auto& l : lines)
        if (std::find(problems.begin(), problems.end(), l) == problems.end()) problems.push_back(std::move(l));
    }
  }
  return problems;
}

}  // namespace engine
