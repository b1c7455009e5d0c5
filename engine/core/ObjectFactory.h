#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class LoadContext;

// What a component that makes objects from its own data (a tile map's object layers, say) is
// given while its scene or template is being built: objects made here are part of the build,
// so their references resolve and their hooks run with everything else.
class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;

  // A context for another data file whose objects this build makes. The factory keeps it until
  // references are resolved; object paths read in it start from `base` ("Layer/Name"), or
  // from the scene's root when they start with '/', as in templates.
  virtual LoadContext& KeepContext(const std::string& file, GameObject& base) = 0;
  // Builds an object description of the scene format under `parent`. Problems go to ctx.
  virtual GameObject* Build(const nlohmann::json& spec, GameObject* parent, LoadContext& ctx) = 0;
  // Sets one field of a component of `root` or of a descendant: `target` is "Type" (the
  // root's first component of that class) or "Path#Type". Problems go to ctx, at its pointer.
  virtual bool SetField(GameObject& root, std::string_view target, std::string_view field, const nlohmann::json& value,
                        LoadContext& ctx) = 0;
};

}  // namespace engine
