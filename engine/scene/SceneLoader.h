#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace engine {

// The ordered scene list of content/build.json: {"scenes": ["scenes/MenuPrincipal.json", ...]}.
// A scene's name is its file name without the extension.
class BuildList {
 public:
  bool Load(std::vector<std::string>& errors);
  size_t Count() const { return paths_.size(); }
  const std::string& Path(size_t index) const { return paths_[index]; }
  const std::string& Name(size_t index) const { return names_[index]; }
  // -1 when no scene of the list has this name.
  int IndexOf(std::string_view name) const;

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> names_;
};

std::string SceneNameOf(const std::string& path);

// Builds a scene from its file without starting it. Returns nullptr when there was any
// problem; every problem is one line in `errors`.
std::unique_ptr<Scene> LoadSceneFile(const std::string& contentPath, int buildIndex, std::vector<std::string>& errors);
// The same from a scene description already read; `contentPath` names it in error lines.
std::unique_ptr<Scene> LoadSceneJson(const nlohmann::json& json, const std::string& contentPath, int buildIndex,
                                     std::vector<std::string>& errors);

}  // namespace engine
