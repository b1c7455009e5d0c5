#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Assets.h"

namespace engine {

class Scene;

// A stored object that can be spawned as copies. Parsed once; checked once (by building a
// copy that never runs) the first time a scene or a field refers to it. Inside a template,
// references are relative to its root ("." the root itself, "Arm/Hand" a descendant);
// a reference that starts with '/' names an object of the scene it is spawned into.
class ObjectTemplate : public AssetBase {
 public:
  static std::unique_ptr<ObjectTemplate> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                                   LoadContext& ctx);

  const nlohmann::json& Spec() const { return spec_; }

  // Builds the check copy on first call; reports problems into ctx (or the log).
  bool Check(LoadContext* ctx) const;

 private:
  enum class CheckState { Unchecked, Checking, Valid, Invalid };
  nlohmann::json spec_;
  mutable CheckState state_ = CheckState::Unchecked;
  mutable std::vector<std::string> errors_;
};

// Spawns a copy named after the template's root with "(Clone)" appended: at a world
// position and rotation, under an optional parent (position and rotation stay world values).
// Its hooks run at once. Problems are logged.
GameObject* Instantiate(Scene& scene, const ObjectTemplate& objectTemplate, Vec3 position, float rotation = 0,
                        GameObject* parent = nullptr);
GameObject* Instantiate(Scene& scene, const ObjectTemplate& objectTemplate);

template <>
struct FieldCodec<const ObjectTemplate*, void> {
  static std::string TypeName() { return "template path"; }
  static void Read(const Json& j, const ObjectTemplate*& out, LoadContext& ctx);
  static Json Write(const ObjectTemplate* v) { return v ? Json(v->Path()) : Json(nullptr); }
};

}  // namespace engine
