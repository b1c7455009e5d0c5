#pragma once

#include <memory>

#include "engine/core/Registry.h"
#include "engine/scene/Assets.h"

namespace engine {

// Base of the designer-authored data assets (conversations, characters, preferences...):
// a JSON file { "type": "ClassName", field: value, ... } whose class is registered like a
// component's. Their methods can be the targets of event hooks.
class DataAsset : public AssetBase {
  ENGINE_CLASS(DataAsset, void)

 public:
  static std::unique_ptr<DataAsset> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                              LoadContext& ctx);
};

}  // namespace engine
