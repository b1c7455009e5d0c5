/*
 * Reads the list of scenes from build.json and turns a scene's JSON into a built Scene that has
 * not been started. LoadSceneFile parses a file and hands the result to LoadSceneJson, which
 * builds the top-level objects, then attaches those that name a parent, then resolves references.
 * Problems are appended to the caller's error list and reading goes on where it can, so one load
 * can report several. Success means that the list did not grow during the call.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>

#include "engine/scene/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

// The file name without folder and last extension: "scenes/Level1.json" gives "Level1", so equal
// file names in different folders clash.
std::string SceneNameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Drops the previous list first, so a failed load does not bring it back. An entry with a missing
// file or a repeated name is still added, although the result is then false.
bool BuildList::Load(std::vector<std::string>& errors) {
  paths_.clear();
  names_.clear();
  const size_t before = errors.size();
  LoadContext ctx("build.json", &errors);
  auto json = ReadJsonFile(Assets::Resolve("build.json"), ctx);
  if (!json) return false;
  if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
    ctx.Error("expected {\"scenes\": [\"scenes/Name.json\", ...]}");
    return false;
  }
  LoadContext::Scope scope(ctx, "scenes");
  const auto& scenes = (*json)["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    if (!scenes[i].is_string()) {
      ctx.Error(Expected("a scene path", scenes[i]));
      continue;
    }
    std::string path = scenes[i].get<std::string>();
    // With an error code the file test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Assets::Resolve(path), ec)) ctx.Error("missing scene file \"" + path + "\"");
    // Looked up before this name is added, or each entry would clash with itself.
    if (IndexOf(SceneNameOf(path)) >= 0) ctx.Error("two scenes of the list are named \"" + SceneNameOf(path) + "\"");
    names_.push_back(SceneNameOf(path));
    paths_.push_back(std::move(path));
  }
  if (paths_.empty()) ctx.Error("the build list has no scene");
  return errors.size() == before;
}

int BuildList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& contentPath, int buildIndex, std::vector<std::string>& errors) {
  LoadContext ctx(contentPath, &errors);
  auto json = ReadJsonFile(Assets::Resolve(contentPath), ctx);
  if (!json) return nullptr;
  return LoadSceneJson(*json, contentPath, buildIndex, errors);
}

std::unique_ptr<Scene> LoadSceneJson(const nlohmann::json& sceneJson, const std::string& contentPath, int buildIndex,
                                     std::vector<std::string>& errors) {
  const size_t before = errors.size();
  LoadContext ctx(contentPath, &errors);
  const nlohmann::json* json = &sceneJson;
  if (!json->is_object() || !json->contains("objects")) {
    ctx.Error("expected a scene {\"objects\": [...]}");
    return nullptr;
  }
  CheckKeys(*json, {"objects", "settings"}, ctx, "a scene");
  auto scene = std::make_unique<Scene>(SceneNameOf(contentPath), buildIndex);
  if (auto settings = json->find("settings"); settings != json->end()) {
    if (settings->is_object()) scene->SetSettings(*settings);
    else ctx.ErrorAt("settings", Expected("an object", *settings));
  }
  const auto& objects = (*json)["objects"];
  LoadContext::Scope objectsScope(ctx, "objects");
  if (!objects.is_array()) {
    ctx.Error(Expected("a list of objects", objects));
    return nullptr;
  }
  scene->BeginBuild();
  ObjectBuilder builder(*scene, &errors);
  // Runs parallel to `objects`, so the second pass can match each description to its object;
  // nullptr marks one that was not built.
  std::vector<GameObject*> built(objects.size(), nullptr);
  for (size_t i = 0; i < objects.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    built[i] = builder.Build(objects[i], nullptr, ctx);
  }
  // Parents named by path: after every top-level object exists, so order does not matter.
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!built[i] || !objects[i].is_object() || !objects[i].contains("parent")) continue;
    LoadContext::Scope item(ctx, i);
    LoadContext::Scope parentScope(ctx, "parent");
    const auto& parent = objects[i]["parent"];
    GameObject* target = parent.is_string() ? scene->FindPath(parent.get<std::string>()) : nullptr;
    if (!parent.is_string()) ctx.Error(Expected("an object path", parent));
    else if (!target) ctx.Error("no object \"" + parent.get<std::string>() + "\" in the scene");
    else if (target == built[i] || target->IsChildOf(built[i])) ctx.Error("an object cannot be its own parent");
    else if (ObjectBuilder::DepthOf(target) + ObjectBuilder::HeightOf(*built[i], ObjectBuilder::kMaxDepth) >
             ObjectBuilder::kMaxDepth)
      ctx.Error("under \"" + parent.get<std::string>() + "\", objects would nest deeper than " +
                std::to_string(ObjectBuilder::kMaxDepth) + " levels");
    else built[i]->SetParent(target, false);
  }
  // Comes after the parents are set, so references are looked up in the final hierarchy.
  builder.ResolveReferences();
  scene->EndBuild();
  if (errors.size() != before) return nullptr;
  return scene;
}

}  // namespace engine
