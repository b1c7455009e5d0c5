/*
 * Builds a data asset from a JSON object: "type" picks a registered class, the class creates the
 * instance, and every other key is read into it as a field. Errors in single fields do not stop
 * the reading, so one load reports them all; Assets::LoadWith then drops an asset whose context
 * has errors.
 */
#include "engine/scene/DataAsset.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/JsonFile.h"

namespace engine {

void DataAsset::Describe(ClassBuilder<DataAsset>& c) { c.Abstract(); }
// A base only, never registered itself, so no registration file keeps ClassOf<DataAsset> out of
// line for the headers that call it (Class()); this does.
template ClassInfo& ClassOf<DataAsset>();

std::unique_ptr<DataAsset> DataAsset::LoadAsset(const std::string&, const std::filesystem::path& file,
                                                LoadContext& ctx) {
  auto json = ReadJsonFile(file, ctx);
  if (!json) return nullptr;
  if (!json->is_object()) {
    ctx.Error(Expected("an object {\"type\": ...}", *json));
    return nullptr;
  }
  auto type = json->find("type");
  if (type == json->end() || !type->is_string()) {
    ctx.Error("a data asset needs \"type\", the name of its class");
    return nullptr;
  }
  const ClassInfo* cls = Registry::Find(type->get<std::string>());
  // The static_cast below relies on the IsA test, since the registry holds other classes too,
  // components among them.
  if (!cls || !cls->IsA(ClassOf<DataAsset>()) || cls->isAbstract) {
    ctx.ErrorAt("type", "unknown data asset type \"" + type->get<std::string>() + "\"");
    return nullptr;
  }
  std::unique_ptr<Object> made = cls->create();
  std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() == "type") continue;
    LoadContext::Scope scope(ctx, it.key());
    cls->ReadField(*asset, it.key(), *it, ctx);
  }
  // An asset is shared by every scene, so there is no one scene in which such references could be
  // resolved.
  if (!ctx.Fixups().empty()) ctx.Error("a data asset cannot refer to scene objects");
  return asset;
}

}  // namespace engine
