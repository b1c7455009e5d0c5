#include "engine/scene/ObjectTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {

std::unique_ptr<ObjectTemplate> ObjectTemplate::LoadAsset(const std::string&, const std::filesystem::path& file,
                                                          LoadContext& ctx) {
  auto json = ReadJsonFile(file, ctx);
  if (!json) return nullptr;
  if (!json->is_object()) {
    ctx.Error(Expected("an object description", *json));
    return nullptr;
  }
  auto t = std::make_unique<ObjectTemplate>();
  t->spec_ = std::move(*json);
  return t;
}

namespace {

// Spawned copies are named "Name(Clone)": a copy never shares its name, and so its
// collected-object flag, with an object placed in the level from the same template. The text
// is made in one buffer that keeps its room.
std::string_view CloneName(std::string_view name) {
  static std::string text;
  text.assign(name).append("(Clone)");
  return text;
}

}  // namespace

bool ObjectTemplate::Check(LoadContext* ctx) const {
  switch (state_) {
    case CheckState::Valid:
    case CheckState::Checking:  // a template that spawns copies of itself
      return true;
    case CheckState::Invalid:
      // Its own lines again, each once: a template used many times is reported once.
      if (ctx)
        for (const std::string& e : errors_) ctx->AddLineOnce(e);
      return false;
    case CheckState::Unchecked: break;
  }
  state_ = CheckState::Checking;
  {
    Scene scratch("template check");
    scratch.BeginBuild();
    ObjectBuilder builder(scratch, &errors_, /*checkOnly=*/true);
    // The copies' name is interned now, while the template is checked at load, not in play.
    if (GameObject* root = builder.BuildTemplate(spec_, Path(), nullptr)) Intern(CloneName(root->Name()));
    builder.ResolveReferences();
    scratch.EndBuild();
  }
  state_ = errors_.empty() ? CheckState::Valid : CheckState::Invalid;
  for (const std::string& e : errors_) {
    if (ctx) ctx->AddLine(e);
    else Log::Error(e);
  }
  return state_ == CheckState::Valid;
}

namespace {

GameObject* Spawn(Scene& scene, const ObjectTemplate& objectTemplate, GameObject* parent, const Vec3* position,
                  float rotation) {
  if (!objectTemplate.Check(nullptr)) return nullptr;
  std::vector<std::string> errors;
  scene.BeginBuild();
  ObjectBuilder builder(scene, &errors);
  GameObject* root = builder.BuildTemplate(objectTemplate.Spec(), objectTemplate.Path(), parent);
  if (root) {
    if (position) {
      root->SetPosition(*position);
      root->SetRotation(rotation);
    }
    root->SetName(CloneName(root->Name()));
  }
  builder.ResolveReferences();
  scene.EndBuild();
  for (const std::string& e : errors) Log::Error(e);
  return root;
}

}  // namespace

GameObject* Instantiate(Scene& scene, const ObjectTemplate& objectTemplate) {
  return Spawn(scene, objectTemplate, nullptr, nullptr, 0);
}

GameObject* Instantiate(Scene& scene, const ObjectTemplate& objectTemplate, Vec3 position, float rotation,
                        GameObject* parent) {
  return Spawn(scene, objectTemplate, parent, &position, rotation);
}

void FieldCodec<const ObjectTemplate*, void>::Read(const Json& j, const ObjectTemplate*& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) return ctx.Error(Expected("a template path", j));
  const ObjectTemplate* t = Assets::Get<ObjectTemplate>(j.get_ref<const std::string&>(), &ctx);
  out = t && t->Check(&ctx) ? t : nullptr;
}

}  // namespace engine
