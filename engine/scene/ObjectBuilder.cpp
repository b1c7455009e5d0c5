/*
 * Builds scene objects from JSON descriptions in two phases. Build and BuildTemplate first create
 * objects, components and children, expanding templates recursively, while references to other
 * objects are only noted as fixups in the LoadContext that read them. ResolveReferences then looks
 * up the noted paths once the objects exist, and finally runs the components' data checks. Each
 * template being built reads through a context of its own, paired with its root object, because
 * its paths are relative to that root. Contexts with nothing left to resolve are reused, within a
 * builder and between builders.
 */
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
namespace {

// The templates whose objects are being built right now, outermost first, across every
// builder: a template checked while another is built is built by a builder of its own.
// The paths are views of the templates' own paths, which outlive their builds.
std::vector<std::string_view>& Including() {
  static std::vector<std::string_view> chain;
  return chain;
}

// "a.json → b.json → a.json" when including `path` now would close a cycle; else empty.
std::string CycleThrough(std::string_view path) {
  // The text starts at the first occurrence of the path, not at the outermost template: with x, a
  // and b being built, including a again gives a → b → a, without x.
  const auto& chain = Including();
  auto first = std::find(chain.begin(), chain.end(), path);
  if (first == chain.end()) return {};
  std::string cycle;
  for (auto it = first; it != chain.end(); ++it) {
    cycle += *it;
    cycle += " → ";
  }
  return cycle + std::string(path);
}

}  // namespace

// Counts the object itself and its ancestors: 0 for null, 1 for an object without a parent. The
// result is thus the parentDepth that a new child of this object is built with.
int ObjectBuilder::DepthOf(const GameObject* object) {
  int depth = 0;
  for (; object; object = object->Parent()) ++depth;
  return depth;
}

// Gives the number of levels including the object itself, so 1 without children, or limit + 1 as
// soon as the tree is known to be deeper. For a chain of three objects and a limit of 2, the loop
// stops at height 2 with the third object still in level, and the result is 3.
int ObjectBuilder::HeightOf(const GameObject& object, int limit) {
  // Level by level rather than recursively: the point is to find trees that are too deep.
  std::vector<const GameObject*> level{&object}, next;
  int height = 0;
  while (!level.empty() && height < limit) {
    ++height;
    next.clear();
    for (const GameObject* o : level) next.insert(next.end(), o->Children().begin(), o->Children().end());
    level.swap(next);
  }
  return level.empty() ? height : limit + 1;
}

GameObject* ObjectBuilder::Build(const nlohmann::json& spec, GameObject* parent, LoadContext& ctx) {
  // A context is listed once, however many objects are built with it. Contexts of templates are
  // already known here, so a nested Build with one of them does not make it a scene context, which
  // would resolve its paths from the scene instead of the template's root. The pointer is kept, so
  // the context must live until ResolveReferences has run.
  if (knownContexts_.insert(&ctx).second) sceneContexts_.push_back(&ctx);
  GameObject* o = BuildObject(spec, parent, DepthOf(parent), ctx);
  // Runs after BuildObject so that the components have their final fields, with an instance's
  // "set" applied over the template's values.
  if (o) BuildFromData(*o, ctx);
  return o;
}

GameObject* ObjectBuilder::BuildObject(const nlohmann::json& spec, GameObject* parent, int parentDepth,
                                       LoadContext& ctx) {
  // An object with no parent arrives with depth 0, so exactly kMaxDepth levels can be built. Only
  // the object that is too deep is dropped, along with what it would have contained.
  if (parentDepth >= kMaxDepth) {
    ctx.Error("objects nest deeper than " + std::to_string(kMaxDepth) + " levels here; this one is not built");
    return nullptr;
  }
  if (!spec.is_object()) {
    ctx.Error(Expected("an object description", spec));
    return nullptr;
  }
  // Unknown keys are reported but do not stop the build. "parent" is accepted here although this
  // function does not read it.
  CheckKeys(spec,
            {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template",
             "parent", "set"},
            ctx, "an object");

  const bool fromTemplate = spec.contains("template");
  GameObject* o = nullptr;
  if (fromTemplate) {
    // Only the outermost instance sets the site and clears it again. Components of templates
    // nested inside it are then recorded for their checks under the place where the outer instance
    // was written. Each way out of this branch has to clear it, or later objects would be recorded
    // under the wrong place.
    const bool outermost = instanceSite_.empty();
    if (outermost) {
      instanceSite_.assign(ctx.File()).append(": ").append(ctx.Pointer().empty() ? "/" : ctx.Pointer());
    }
    // Opened after the site is stored, so that the site names the object itself and not its
    // "template" key.
    LoadContext::Scope scope(ctx, "template");
    const auto& t = spec["template"];
    if (!t.is_string()) {
      if (outermost) instanceSite_.clear();
      ctx.Error(Expected("a template path", t));
      return nullptr;
    }
    const std::string& path = t.get_ref<const std::string&>();
    // Tested before the template is fetched and checked, since checking a template can build it
    // and would go around the same cycle.
    if (std::string cycle = CycleThrough(path); !cycle.empty()) {
      if (outermost) instanceSite_.clear();
      ctx.Error("template \"" + path + "\" includes itself: " + cycle);
      return nullptr;
    }
    const ObjectTemplate* tpl = Assets::Get<ObjectTemplate>(path, &ctx);
    if (tpl && tpl->Check(&ctx)) {
      const size_t context = templateContexts_.size();  // the one BuildTemplateRoot adds first
      o = BuildTemplateRoot(tpl->Spec(), path, parent, parentDepth);
      // Also reached when the root could not be built. The index was taken after Check and before
      // the build, as nested templates append further entries behind this one.
      LendIfDone(context);
    }
    if (outermost) instanceSite_.clear();
    if (!o) return nullptr;
  } else {
    o = scene_.CreateObject("GameObject", parent);
    if (auto components = spec.find("components"); components != spec.end()) {
      LoadContext::Scope scope(ctx, "components");
      if (components->is_array()) o->ReserveComponents(components->size());
      AddComponents(*components, *o, ctx);
    }
  }
  // Comes after the template is expanded, so the instance's own name, place and other common keys
  // replace those of the template's root.
  ApplyCommon(spec, *o, ctx);
  if (spec.contains("set")) {
    LoadContext::Scope scope(ctx, "set");
    // The context is that of the file holding the instance, so references written in "set" resolve
    // from there and not from the root of the template they change.
    if (!fromTemplate) ctx.Error("\"set\" changes the components of a template instance; this object has no template");
    else ApplyOverrides(spec["set"], *o, ctx);
  }
  // Added after "set", which therefore reaches only components that came with the template. A
  // plain object had its components added above.
  if (fromTemplate && spec.contains("components")) {
    LoadContext::Scope scope(ctx, "components");
    AddComponents(spec["components"], *o, ctx);
  }
  if (spec.contains("children")) {
    LoadContext::Scope scope(ctx, "children");
    const auto& children = spec["children"];
    if (!children.is_array()) {
      ctx.Error(Expected("a list of objects", children));
    } else {
      for (size_t i = 0; i < children.size(); ++i) {
        LoadContext::Scope item(ctx, i);
        // The result is not needed: a child that fails has reported its own error, and its
        // siblings are still built.
        BuildObject(children[i], o, parentDepth + 1, ctx);
      }
    }
  }
  return o;
}

// Builds a template without an instance description around it, so the root's data-made objects are
// created here, with the template's own context. That has to happen before LendIfDone, which may
// move the context out of its entry.
GameObject* ObjectBuilder::BuildTemplate(const nlohmann::json& templateSpec, const std::string& templatePath,
                                         GameObject* parent) {
  const size_t context = templateContexts_.size();  // the one BuildTemplateRoot adds first
  GameObject* root = BuildTemplateRoot(templateSpec, templatePath, parent, DepthOf(parent));
  if (root) BuildFromData(*root, *templateContexts_[context].ctx);
  LendIfDone(context);
  return root;
}

// The root's own data-made objects wait for the instance: its changes ("set") come first.
GameObject* ObjectBuilder::BuildTemplateRoot(const nlohmann::json& templateSpec, const std::string& templatePath,
                                             GameObject* parent, int parentDepth) {
  std::unique_ptr<LoadContext> owned;
  // Spare contexts come from this builder and are in knownContexts_ already; one that is new or
  // taken from the shared store has to be added.
  if (spareContexts_.empty()) {
    owned = TakeContext(templatePath);
    knownContexts_.insert(owned.get());
  } else {
    owned = std::move(spareContexts_.back());
    spareContexts_.pop_back();
    owned->Restart(templatePath, errors_);
  }
  LoadContext& ctx = *owned;
  // Its place is taken now, so that references resolve outer instance first.
  const size_t index = templateContexts_.size();
  // Nested templates can grow this vector during BuildObject, so the entry is found again by index
  // afterwards. The reference ctx stays valid because the context itself lives on the heap.
  templateContexts_.push_back({std::move(owned), nullptr});
  // The path stays on the chain just while the template's contents are built. Using the same
  // template twice side by side is therefore no cycle.
  Including().push_back(templatePath);
  GameObject* root = BuildObject(templateSpec, parent, parentDepth, ctx);
  Including().pop_back();
  templateContexts_[index].base = root;
  return root;
}

ObjectBuilder::~ObjectBuilder() {
  auto& kept = KeptContexts();
  auto keep = [&kept](std::unique_ptr<LoadContext>& ctx) {
    // A context that still has unresolved references is not kept, and the store never grows past
    // kKeptContexts. Entries whose context was lent out hold null and are skipped.
    if (ctx && kept.size() < kKeptContexts && ctx->Fixups().empty() && ctx->Clears().empty()) {
      ctx->KeepRoom();
      kept.push_back(std::move(ctx));
    }
  };
  for (auto& ctx : spareContexts_) keep(ctx);
  for (PendingContext& pending : templateContexts_) keep(pending.ctx);
}

// Never destroyed, so that no order of teardown at exit matters.
std::vector<std::unique_ptr<LoadContext>>& ObjectBuilder::KeptContexts() {
  static auto* kept = [] {
    auto* list = new std::vector<std::unique_ptr<LoadContext>>();
    // Room for the whole limit up front means that the push_back in the destructor does not have
    // to allocate.
    list->reserve(kKeptContexts);
    return list;
  }();
  return *kept;
}

std::unique_ptr<LoadContext> ObjectBuilder::TakeContext(const std::string& file) {
  auto& kept = KeptContexts();
  if (kept.empty()) return std::make_unique<LoadContext>(file, errors_);
  std::unique_ptr<LoadContext> ctx = std::move(kept.back());
  kept.pop_back();
  // A kept context last served another file and perhaps another builder, so it is restarted with
  // this builder's error list before use.
  ctx->Restart(file, errors_);
  return ctx;
}

void ObjectBuilder::LendIfDone(size_t context) {
  PendingContext& pending = templateContexts_[context];
  // The emptied entry stays in the vector, as removing it would shift the indices that enclosing
  // builds hold. A context with fixups or clears stays in place, because ResolveReferences needs
  // it together with its base.
  if (pending.ctx->Fixups().empty() && pending.ctx->Clears().empty()) spareContexts_.push_back(std::move(pending.ctx));
}

void ObjectBuilder::BuildFromData(GameObject& o, LoadContext& ctx) {
  // By index: the objects made may not add components here, but the list is read afresh.
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component& c = *o.Components()[i];
    // Only the component's own ClassInfo is asked; unlike the data checks, this does not walk up
    // the base classes.
    if (const auto& build = c.Class()->buildFromData) build(c, *this, ctx);
  }
}

// Gives the caller a context whose paths resolve relative to base. The builder owns it, and the
// returned reference survives later growth of the vector because only the pointer to it moves.
LoadContext& ObjectBuilder::KeepContext(const std::string& file, GameObject& base) {
  templateContexts_.push_back({std::make_unique<LoadContext>(file, errors_), &base});
  knownContexts_.insert(templateContexts_.back().ctx.get());
  return *templateContexts_.back().ctx;
}

// A key that is absent leaves the object's value alone, which is how a template's values survive
// in an instance that does not mention them.
void ObjectBuilder::ApplyCommon(const nlohmann::json& spec, GameObject& o, LoadContext& ctx) {
  if (auto it = spec.find("name"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "name");
    // Names, tags and layers are read in place: a copy spawned in play copies no text.
    if (!it->is_string()) {
      ctx.Error(Expected("a text", *it));
    } else {
      const std::string& name = it->get_ref<const std::string&>();
      if (name.find('/') != std::string::npos) ctx.Error("an object name cannot contain '/': \"" + name + "\"");
      o.SetName(name);
    }
  }
  if (auto it = spec.find("tag"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "tag");
    // An empty tag is accepted without an error but changes nothing, so it cannot remove a tag
    // that came from a template.
    if (!it->is_string()) ctx.Error(Expected("a text", *it));
    else if (const std::string& tag = it->get_ref<const std::string&>(); !tag.empty()) o.SetTag(tag);
  }
  if (auto it = spec.find("layer"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "layer");
    if (it->is_string()) {
      const std::string& name = it->get_ref<const std::string&>();
      int layer = Layers::IndexOf(name);
      if (layer < 0) ctx.Error("unknown layer \"" + name + "\"");
      else o.SetLayer(layer);
    } else {
      ctx.Error(Expected("a layer name", *it));
    }
  }
  if (auto it = spec.find("active"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "active");
    bool active = o.ActiveSelf();
    FieldCodec<bool>::Read(*it, active, ctx);
    o.SetActive(active);
  }
  if (auto it = spec.find("position"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "position");
    // Reading starts from the current value, so whatever the codec leaves unwritten keeps what the
    // object or its template had. The other values read through a codec here work the same way.
    Vec3 p = o.LocalPosition();
    FieldCodec<Vec3>::Read(*it, p, ctx);
    o.SetLocalPosition(p);
  }
  if (auto it = spec.find("rotation"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "rotation");
    float r = o.LocalRotation();
    FieldCodec<float>::Read(*it, r, ctx);
    o.SetLocalRotation(r);
  }
  if (auto it = spec.find("scale"); it != spec.end()) {
    LoadContext::Scope scope(ctx, "scale");
    Vec3 s = o.LocalScale();
    FieldCodec<Vec3>::Read(*it, s, ctx);
    o.SetLocalScale(s);
  }
}

// A faulty entry is reported and skipped, and the rest of the list is still added. The component
// is created before its fields are read, so a bad field does not remove it.
void ObjectBuilder::AddComponents(const nlohmann::json& list, GameObject& o, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error(Expected("a list of components", list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    const auto& entry = list[i];
    if (!entry.is_object()) {
      ctx.Error(Expected("a component {\"type\": ...}", entry));
      continue;
    }
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
      ctx.Error("a component needs \"type\", the name of its class");
      continue;
    }
    const std::string typeName = type->get<std::string>();
    const ClassInfo* cls = Registry::Find(typeName);
    std::string problem;
    if (!cls) problem = "unknown component type \"" + typeName + "\"";
    else if (!cls->isComponent) problem = "\"" + typeName + "\" is not a component";
    else if (cls->isAbstract) problem = "\"" + typeName + "\" only serves as a base of other components";
    if (!problem.empty()) {
      ctx.ErrorAt("type", problem);
      continue;
    }
    Component* c = o.AddComponent(*cls);
    ReadFields(entry, *c, ctx, true);
    // A check-only build reports mistakes in the description but does not queue the components'
    // own data checks.
    if (checkOnly_) continue;
    // One check anywhere among the class and its bases is enough to queue the component, and it is
    // queued once; RunDataChecks walks the bases again and runs each check it finds.
    for (const ClassInfo* k = cls; k; k = k->base) {
      if (!k->check) continue;
      BlockString where;
      // Outside a template the place is the entry's own, such as "level.json: /components/1".
      // Inside an instance it is the instance's site, shared by all components its template
      // brings.
      if (instanceSite_.empty()) where.append(ctx.File()).append(": ").append(ctx.Pointer());
      else where = instanceSite_;
      checked_.push_back({c, std::move(where)});
      break;
    }
  }
}

void ObjectBuilder::ReadFields(const nlohmann::json& spec, Component& c, LoadContext& ctx, bool isComponentEntry) {
  const ClassInfo& cls = *c.Class();
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    const std::string& key = it.key();
    // In a component entry "type" has already chosen the class. In "set" it has no such role and
    // is passed on like any other field.
    if (isComponentEntry && key == "type") continue;
    LoadContext::Scope scope(ctx, key);
    // Handled here because it is a state of every component and not a field looked up in its
    // class.
    if (key == "enabled") {
      bool enabled = c.Enabled();
      FieldCodec<bool>::Read(*it, enabled, ctx);
      c.SetEnabled(enabled);
      continue;
    }
    cls.ReadField(c, key, *it, ctx);
  }
}

Component* ObjectBuilder::OverrideTarget(GameObject& root, std::string_view key, LoadContext& ctx) {
  std::string_view path, type;
  SplitComponentPath(key, path, type);
  // A key without a path names only a type. "Sprite" is split into the path "Sprite" and no type,
  // and the swap turns this into an empty path, meaning the root, and the type "Sprite".
  // "Arm#Sprite" needs no swap and looks for the child Arm.
  if (type.empty()) std::swap(path, type);
  GameObject* target = path.empty() ? &root : root.FindChild(path);
  if (!target) {
    ctx.Error(std::string("the template has no object \"").append(path).append("\""));
    return nullptr;
  }
  const ClassInfo* cls = Registry::Find(type);
  if (!cls) {
    ctx.Error(std::string("unknown component type \"").append(type).append("\""));
    return nullptr;
  }
  Component* c = target->GetComponent(*cls);
  if (!c) ctx.Error(std::string("\"").append(target->Name()).append("\" has no ").append(type));
  return c;
}

void ObjectBuilder::ApplyOverrides(const nlohmann::json& set, GameObject& root, LoadContext& ctx) {
  if (!set.is_object()) {
    ctx.Error(Expected("an object {\"Type\" or \"path#Type\": {fields}}", set));
    return;
  }
  for (auto it = set.begin(); it != set.end(); ++it) {
    LoadContext::Scope scope(ctx, it.key());
    // A target that is not found has been reported by OverrideTarget, so the remaining overrides
    // are still applied.
    Component* c = OverrideTarget(root, it.key(), ctx);
    if (!c) continue;
    if (!it->is_object()) {
      ctx.Error(Expected("an object of fields", *it));
      continue;
    }
    ReadFields(*it, *c, ctx, false);
  }
}

bool ObjectBuilder::SetField(GameObject& root, std::string_view target, std::string_view field,
                             const nlohmann::json& value, LoadContext& ctx) {
  Component* c = OverrideTarget(root, target, ctx);
  if (!c) return false;
  // Success is judged by whether reading added errors to this context, since the readers return
  // nothing. A target that was not found has already returned false above.
  const int before = ctx.ErrorCount();
  if (field == "enabled") {
    bool enabled = c->Enabled();
    FieldCodec<bool>::Read(value, enabled, ctx);
    c->SetEnabled(enabled);
  } else if (const FieldInfo* f = c->Class()->FindField(field)) {
    f->read(*c, value, ctx);
  } else {
    ctx.Error("unknown field \"" + std::string(field) + "\" of " + c->Class()->name);
  }
  return ctx.ErrorCount() == before;
}

GameObject* ObjectBuilder::FindTarget(std::string_view path, GameObject* base) const {
  // A leading slash selects the scene even from inside a template: "/Hud/Score" is looked up as
  // "Hud/Score" from the scene's roots. Without it, the path is relative to base when there is
  // one.
  if (!path.empty() && path[0] == '/') return scene_.FindPath(path.substr(1));
  if (base) return base->FindChild(path);
  return scene_.FindPath(path);
}

void ObjectBuilder::Resolve(LoadContext::Fixup& f, GameObject* base, LoadContext& ctx) {
  auto fail = [&](std::string_view what) {
    // The line is put together from the pointer stored with the fixup, because the context's own
    // position has long moved on from the field that held the reference.
    std::string line = ctx.File();
    line.append(": ").append(f.pointer.empty() ? std::string_view("/") : std::string_view(f.pointer));
    ctx.AddLine(line.append(": ").append(what));
  };
  const std::string_view path = f.path;
  // A check-only build does not look up scene paths, so a template can refer to objects of the
  // scene it will be used in without an error.
  if (checkOnly_ && !path.empty() && path[0] == '/') return;
  GameObject* target = FindTarget(path, base);
  if (!target) {
    std::string what = std::string("no object \"").append(path);
    if (base)
      fail(what.append("\" in the template (paths are relative to its root; start with '/' for a scene object)"));
    else fail(what.append("\" in the scene"));
    return;
  }
  // A reference to a whole object ends here; its optional check can refuse the target by returning
  // a text, and the field is then not assigned.
  if (f.assignObject) {
    if (f.check)
      if (std::string problem = f.check(*target); !problem.empty()) return fail(problem);
    f.assignObject(target);
    return;
  }
  // The field's wanted type applies unless the path names one after '#'. A named type must be the
  // wanted one or derive from it. With neither, type stays null and the reference fails as having
  // no component.
  const ClassInfo* type = f.wanted;
  if (!f.component.empty()) {
    type = Registry::Find(f.component);
    if (!type) return fail(std::string("unknown component type \"").append(f.component).append("\""));
    if (f.wanted && !type->IsA(*f.wanted))
      return fail(std::string(f.component).append(" is not a ").append(f.wanted->name));
  }
  Component* c = type ? target->GetComponent(*type) : nullptr;
  if (!c)
    return fail(std::string("object \"").append(path).append("\" has no ").append(type ? type->name : "component"));
  f.assignComponent(c);
}

void ObjectBuilder::ResolveReferences() {
  // A field written more than once (a template's own reference, then the instance's "set")
  // takes the last write only.
  std::unordered_map<const void*, uint64_t, std::hash<const void*>, std::equal_to<>,
                     ObjectBlockAllocator<std::pair<const void* const, uint64_t>>>
      latest;
  // If a template writes a slot with order 5 and the instance's "set" writes it with order 9, only
  // the second is resolved, and a missing target of the first is not reported. A clear with order
  // 12 would beat both and leave nothing to resolve. This needs orders that are comparable across
  // contexts.
  auto note = [&](const void* slot, uint64_t order) {
    if (slot) latest[slot] = std::max(latest[slot], order);
  };
  auto collect = [&](LoadContext& ctx) {
    for (const auto& f : ctx.Fixups()) note(f.slot, f.order);
    for (const auto& c : ctx.Clears()) note(c.slot, c.order);
  };
  // All contexts are collected before any is resolved, as the write that wins may sit in a
  // different context from the one it replaces.
  for (LoadContext* ctx : sceneContexts_) collect(*ctx);
  for (auto& p : templateContexts_)
    if (p.ctx) collect(*p.ctx);
  auto resolve = [&](LoadContext& ctx, GameObject* base) {
    for (auto& f : ctx.Fixups())
      if (!f.slot || latest[f.slot] == f.order) Resolve(f, base, ctx);
    // Emptied so that a later call does not assign these again, and so that the destructor can
    // keep the context for reuse.
    ctx.Fixups().clear();
    ctx.Clears().clear();
  };
  for (LoadContext* ctx : sceneContexts_) resolve(*ctx, nullptr);
  for (auto& p : templateContexts_)
    if (p.ctx) resolve(*p.ctx, p.base);
  // Has to follow the assignments, or the checks would find references that are still unset.
  RunDataChecks();
}

// A mistake already reported inside a component's description (a field of the wrong type, a
// reference to nothing) would only come back from its check as "not set".
bool ObjectBuilder::ReportedAt(std::string_view where) const {
  // The next character must end the place, so "a.json: /components/1" matches "a.json:
  // /components/1/speed: ..." but not "a.json: /components/12: ...". The size test comes first so
  // that this character exists.
  for (const std::string& line : *errors_)
    if (line.size() > where.size() && line.compare(0, where.size(), where) == 0 &&
        (line[where.size()] == '/' || line[where.size()] == ':'))
      return true;
  return false;
}

void ObjectBuilder::RunDataChecks() {
  std::vector<std::string> dropped;
  // Without an error list the checks still run and write to a local one. The pointer has to be
  // reset at the end, since that list dies with this call.
  if (!errors_) errors_ = &dropped;
  for (const CheckedComponent& entry : checked_) {
    Component* c = entry.component.Get();
    // The component may be gone since it was queued. Because the components of an instance share
    // its site, one mistake reported under that site skips the checks of them all.
    if (!c || ReportedAt(entry.where)) continue;
    DataCheck check(*c, entry.where, *errors_);
    for (const ClassInfo* k = c->Class(); k; k = k->base)
      if (k->check) k->check(*c, check);
  }
  checked_.clear();
  if (errors_ == &dropped) errors_ = nullptr;
}

}  // namespace engine
