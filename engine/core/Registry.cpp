/*
 * Keeps the process-wide table of registered classes and answers lookups by name, in the table and
 * along a class's chain of bases. Registry::Add stores pointers to ClassInfo objects it does not
 * own, so they must outlive their use here. Member lookups walk from the class to its root, so a
 * derived entry hides a base's entry of the same name.
 */
#include "engine/core/Registry.h"

#include <algorithm>
#include <cassert>

#include "engine/core/LoadContext.h"

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct RegistryTable {
  std::vector<ClassInfo*> all;
  // The transparent hash and comparison let a string_view be looked up without building a string.
  std::unordered_map<std::string, ClassInfo*, NameHash, std::equal_to<>> byName;
};

// Built on the first call, so that classes can be added while other files' statics are still being
// set up.
RegistryTable& Table() {
  static RegistryTable table;
  return table;
}

}  // namespace

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Number: return "number";
    case ArgKind::Text: return "text";
    case ArgKind::Object: return "object";
    case ArgKind::Asset: return "data asset";
    case ArgKind::Any: return "any";
  }
  return "?";
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

void ClassInfo::ReadField(Object& object, std::string_view fieldName, const nlohmann::json& value,
                          LoadContext& ctx) const {
  const FieldInfo* f = FindField(fieldName);
  if (!f) {
    ctx.Error("unknown field \"" + std::string(fieldName) + "\" of " + name);
  } else if (f->state) {
    ctx.Error("\"" + f->name + "\" of " + name + " is run-time state that the game fills in; data cannot set it");
  } else {
    f->read(object, value, ctx);
  }
}

const MethodInfo* ClassInfo::FindMethod(NameId methodName) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (auto it = c->methods.find(methodName); it != c->methods.end()) return &it->second;
  return nullptr;
}

const SequenceInfo* ClassInfo::FindSequence(NameId sequenceName) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (auto it = c->sequences.find(sequenceName); it != c->sequences.end()) return &it->second;
  return nullptr;
}

// The chain is collected from the class up, then walked backwards to put the root first. The
// pointers lead into the `fields` vectors, so adding a field to one of these classes can
// invalidate them.
std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

bool Registry::Add(ClassInfo& info) {
  RegistryTable& t = Table();
  if (auto known = t.byName.find(info.name); known != t.byName.end()) {
    // Adding the same ClassInfo again passes the assertion. A different class with a known name
    // stops a debug build; with assertions off it is left out.
    assert(known->second == &info && "two classes share one name");
    return false;
  }
  t.byName.emplace(info.name, &info);
  t.all.push_back(&info);
  // Sorted after each addition, so the order of All() does not depend on the order of
  // registration.
  std::sort(t.all.begin(), t.all.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
  return true;
}

bool Registry::Add(ClassInfo& (*classOf)()) { return Add(classOf()); }

const ClassInfo* Registry::Find(std::string_view className) {
  RegistryTable& t = Table();
  auto it = t.byName.find(className);
  return it == t.byName.end() ? nullptr : it->second;
}

const std::vector<ClassInfo*>& Registry::All() { return Table().all; }

}  // namespace engine
