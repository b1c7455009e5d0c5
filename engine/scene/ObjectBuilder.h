#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/ObjectFactory.h"

namespace engine {

class Scene;

// Builds objects from their JSON description (scenes and templates share the format; see
// docs/scene-format.md). References are collected while building and resolved at the end,
// once every object they may point at exists.
class ObjectBuilder : public ObjectFactory {
 public:
  // How deep objects may nest (a root is level 1): far beyond any real hierarchy, and shallow
  // enough for everything that walks a hierarchy.
  static constexpr int kMaxDepth = 100;
  // The level of an object: 1 for a root.
  static int DepthOf(const GameObject* object);
  // How many levels `object` and the objects below it take, counting no further than `limit`.
  static int HeightOf(const GameObject& object, int limit);

  // checkOnly: a template check, where references to scene objects ('/...') cannot be seen.
  ObjectBuilder(Scene& scene, std::vector<std::string>* errors, bool checkOnly = false)
      : scene_(scene), errors_(errors), checkOnly_(checkOnly) {}
  // Hands its finished contexts to the next builder (a spawn in play).
  ~ObjectBuilder() override;
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // One object description (possibly a template instance) with its children.
  // `ctx` is the file being read; its pointer must be at the description.
  GameObject* Build(const nlohmann::json& spec, GameObject* parent, LoadContext& ctx) override;

  // Builds a template's root; its references resolve relative to the new root.
  GameObject* BuildTemplate(const nlohmann::json& templateSpec, const std::string& templatePath, GameObject* parent);

  // Resolves every reference collected so far; unresolved ones are errors. Then runs the data
  // checks of the components built (not in a template check, where scene objects are unseen).
  void ResolveReferences();

  LoadContext& KeepContext(const std::string& file, GameObject& base) override;
  bool SetField(GameObject& root, std::string_view target, std::string_view field, const nlohmann::json& value,
                LoadContext& ctx) override;

 private:
  // A component whose class checks its data once everything is built.
  struct CheckedComponent {
    Ref<Component> component;
    BlockString where;  // "FILE: POINTER" of its description, or of the template instance
  };

  struct PendingContext {
    std::unique_ptr<LoadContext> ctx;  // nullptr once it was lent on with nothing to resolve
    GameObject* base;                  // template root for relative paths; nullptr: scene paths
  };

  // `parentDepth`: the level of `parent` (0 for none), handed down rather than walked up.
  GameObject* BuildObject(const nlohmann::json& spec, GameObject* parent, int parentDepth, LoadContext& ctx);
  GameObject* BuildTemplateRoot(const nlohmann::json& templateSpec, const std::string& templatePath, GameObject* parent,
                                int parentDepth);
  // A template instance's context that has no references left to resolve serves the next
  // instance, instead of one context per instance.
  void LendIfDone(size_t context);
  // The components of `o` that make objects from their data do so now.
  void BuildFromData(GameObject& o, LoadContext& ctx);
  Component* OverrideTarget(GameObject& root, std::string_view key, LoadContext& ctx);
  void ApplyCommon(const nlohmann::json& spec, GameObject& o, LoadContext& ctx);
  void AddComponents(const nlohmann::json& list, GameObject& o, LoadContext& ctx);
  void ApplyOverrides(const nlohmann::json& set, GameObject& root, LoadContext& ctx);
  void ReadFields(const nlohmann::json& spec, Component& c, LoadContext& ctx, bool isComponentEntry);
  void Resolve(LoadContext::Fixup& f, GameObject* base, LoadContext& ctx);
  void RunDataChecks();
  bool ReportedAt(std::string_view where) const;
  GameObject* FindTarget(std::string_view path, GameObject* base) const;

  Scene& scene_;
  std::vector<std::string>* errors_;
  // The builder's lists and texts come from the object blocks: a spawn in play asks no heap.
  std::vector<PendingContext, ObjectBlockAllocator<PendingContext>> templateContexts_;
  std::vector<LoadContext*, ObjectBlockAllocator<LoadContext*>> sceneContexts_;
  std::vector<CheckedComponent, ObjectBlockAllocator<CheckedComponent>> checked_;
  // While a template instance written in a scene is built: where it is written, so that a
  // problem of one of its components points at the instance rather than at the template.
  BlockString instanceSite_;
  std::vector<std::unique_ptr<LoadContext>, ObjectBlockAllocator<std::unique_ptr<LoadContext>>> spareContexts_;
  // Contexts left by builders gone, with the room of their strings, for the next builder: a
  // template spawned in play builds without making new ones. Bounded, single-threaded.
  static constexpr size_t kKeptContexts = 16;
  static std::vector<std::unique_ptr<LoadContext>>& KeptContexts();
  std::unique_ptr<LoadContext> TakeContext(const std::string& file);
  // Every context seen, scene and template ones: a template context handed to Build by a
  // data-made object must not count as a scene's.
  std::unordered_set<const LoadContext*, std::hash<const LoadContext*>, std::equal_to<const LoadContext*>,
                     ObjectBlockAllocator<const LoadContext*>>
      knownContexts_;
  bool checkOnly_;
};

}  // namespace engine
