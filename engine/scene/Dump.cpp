/*
 * Describes the running engine as JSON. DumpObjects takes a scene and writes its objects with the
 * current values of their components' fields; ListComponents needs no instance and writes what the
 * registry knows about each class. Both take the fields from ClassInfo::AllFields, so a field that
 * is not registered there appears in neither.
 */
#include "engine/scene/Dump.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {

nlohmann::json DumpObjects(const Scene& scene) {
  nlohmann::json objects = nlohmann::json::array();
  scene.VisitAll([&](GameObject& o) {
    nlohmann::json entry;
    entry["path"] = o.Path();
    entry["tag"] = o.TagText();
    entry["layer"] = Layers::Name(o.Layer());
    entry["active"] = o.ActiveSelf();
    entry["activeInHierarchy"] = o.ActiveInHierarchy();
    entry["position"] = FieldCodec<Vec3>::Write(o.Position());
    entry["rotation"] = o.Rotation();
    entry["scale"] = FieldCodec<Vec3>::Write(o.LocalScale());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.Components()) {
      // Class() gives the class of the actual component, so the fields of a derived type are
      // listed even though the loop sees a base pointer.
      const ClassInfo& cls = *c->Class();
      nlohmann::json fields = nlohmann::json::object();
      for (const FieldInfo* f : cls.AllFields()) fields[f->name] = f->dump(*c);
      components.push_back({{"type", cls.name}, {"enabled", c->Enabled()}, {"fields", std::move(fields)}});
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
    // Returning true lets the visit go on, for inactive objects too: the active flags are written
    // out, not used as a filter.
    return true;
  });
  return objects;
}

nlohmann::json ListComponents() {
  nlohmann::json list = nlohmann::json::array();
  for (const ClassInfo* cls : Registry::All()) {
    nlohmann::json entry;
    entry["name"] = cls->name;
    entry["kind"] = cls->isComponent ? "component" : "class";
    // A class without a base gets an explicit null, so the key is there for every class.
    entry["base"] = cls->base ? nlohmann::json(cls->base->name) : nlohmann::json(nullptr);
    entry["abstract"] = cls->isAbstract;
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldInfo* f : cls->AllFields()) {
      fields.push_back({{"name", f->name}, {"type", f->type}});
      // The key is written only when it is true; a reader takes its absence as false.
      if (f->state) fields.back()["state"] = true;
    }
    entry["fields"] = std::move(fields);
    nlohmann::json methods = nlohmann::json::array();
    // Methods are kept with the class that registers them, so the walk goes up the base chain to
    // collect the inherited ones.
    for (const ClassInfo* c = cls; c; c = c->base)
      for (const auto& [id, m] : c->methods) methods.push_back({{"name", m.name}, {"argument", ArgKindName(m.arg)}});
    // The walk yields the derived class first and then its bases, each in the order of its own
    // container. Sorting by name makes the output independent of that.
    std::sort(methods.begin(), methods.end(), [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
    entry["methods"] = std::move(methods);
    nlohmann::json sequences = nlohmann::json::array();
    for (const ClassInfo* c = cls; c; c = c->base)
      for (const auto& [id, s] : c->sequences)
        sequences.push_back({{"name", s.name}, {"argument", ArgKindName(s.arg)}});
    std::sort(sequences.begin(), sequences.end(), [](const auto& a, const auto& b) { return a["name"] < b["name"]; });
    entry["sequences"] = std::move(sequences);
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace engine
