#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MethodInfo.h"
#include "engine/core/Names.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class DataCheck;
class LoadContext;
class ObjectFactory;
class Value;
class Sequence;

struct FieldInfo {
  std::string name;
  std::string type;  // for --list-components and error lines: "float", "object", "list of int"...
  std::function<void(Object&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Object&)> dump;
  // Run-time state the component fills in itself: dumps show it, data may not set it.
  bool state = false;
};

struct SequenceInfo {
  std::string name;
  NameId id = kNoName;
  ArgKind arg = ArgKind::None;
  std::function<Sequence(Object&, const Value&)> make;
};

// Hook bits: which optional callbacks a component class overrides.
namespace Hook {
enum : uint32_t {
  Created = 1u << 0,
  Enabled = 1u << 1,
  Disabled = 1u << 2,
  FirstFrame = 1u << 3,
  Frame = 1u << 4,
  LateFrame = 1u << 5,
  PhysicsStep = 1u << 6,
  Destroyed = 1u << 7,
  TriggerEnter = 1u << 8,
  TriggerStay = 1u << 9,
  TriggerExit = 1u << 10,
  CollisionBegin = 1u << 11,
  PointerDown = 1u << 12,
  PointerUp = 1u << 13,
  PointerClick = 1u << 14,
};
}

// Everything the engine knows of a registered class: how to make one, its fields, its
// methods and sequences callable by name, and which hooks it overrides.
struct ClassInfo {
  std::string name;
  NameId id = kNoName;
  const ClassInfo* base = nullptr;
  bool isComponent = false;
  bool isAbstract = false;
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Object>()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<NameId, MethodInfo> methods;
  std::unordered_map<NameId, SequenceInfo> sequences;
  // Checks of designer data that need the built scene (required references, components the
  // class looks up beside it); empty for most classes. Run by the loader after references
  // resolve, for the class and each of its bases.
  std::function<void(const Object&, DataCheck&)> check;
  // Called once the object carrying the component has been read from data (its fields, the
  // changes of a template instance and its children included), to make objects of its own.
  std::function<void(Component&, ObjectFactory&, LoadContext&)> buildFromData;

  // The class's bases from the root down, then the class itself: IsA is one comparison.
  std::vector<const ClassInfo*> lineage;
  // Interfaces outside the registry that the class declares it implements (Implements<I>),
  // so that looking for one needs no dynamic_cast.
  struct InterfaceCast {
    const void* key;
    void* (*cast)(Object&);
  };
  std::vector<InterfaceCast> interfaces;
  // The object (of this class) as the interface of `key`, from the class or its bases; nullptr
  // when none of them declares it.
  void* CastToInterface(const void* key, Object& object) const {
    for (auto c = lineage.rbegin(); c != lineage.rend(); ++c)
      for (const InterfaceCast& i : (*c)->interfaces)
        if (i.key == key) return i.cast(object);
    return nullptr;
  }

  // These look in the class and then in its bases.
  const FieldInfo* FindField(std::string_view fieldName) const;
  // Reads one value of designer data into `object`, an instance of this class, with the
  // context's pointer at the value. A field the class does not have, or one of its run-time
  // state, is one error line there instead.
  void ReadField(Object& object, std::string_view fieldName, const nlohmann::json& value, LoadContext& ctx) const;
  const MethodInfo* FindMethod(NameId methodName) const;
  const SequenceInfo* FindSequence(NameId sequenceName) const;
  bool IsA(const ClassInfo& other) const {
    const size_t depth = other.lineage.size() - 1;
    return depth < lineage.size() && lineage[depth] == &other;
  }
  // Fields of the bases first, then the class's own, each in registration order.
  std::vector<const FieldInfo*> AllFields() const;
};

class Registry {
 public:
  // Adds a class (see RegisterClass); false when it is already there, which changes nothing.
  static bool Add(ClassInfo& info);
  // The same for the class whose one ClassInfo `classOf` returns (ClassOf<T>). Out of line on
  // purpose: the caller must take ClassOf<T>'s address, which keeps a copy of it.
  static bool Add(ClassInfo& (*classOf)());
  static const ClassInfo* Find(std::string_view className);
  static const std::vector<ClassInfo*>& All();
};

// The one ClassInfo of T, built on first use from T::Describe.
template <class T>
ClassInfo& ClassOf();

// One address per interface type, the same in every translation unit.
template <class I>
const void* InterfaceKey() {
  static const char key = 0;
  return &key;
}

}  // namespace engine

// Put at the top of a registered class: names its base, declares its Describe function
// and gives the registry access to its (possibly private) hooks.
#define ENGINE_CLASS(T, BaseT)                                                          \
 public:                                                                                \
  using Base = BaseT;                                                                   \
  static constexpr const char* kClassName = #T;                                         \
  static void Describe(::engine::ClassBuilder<T>& c);                                   \
  const ::engine::ClassInfo* Class() const override { return &::engine::ClassOf<T>(); } \
                                                                                        \
 private:                                                                               \
  template <class>                                                                      \
  friend class ::engine::ClassBuilder;                                                  \
  friend struct ::engine::HookAccess;                                                   \
                                                                                        \
 public:

namespace engine {
template <class T>
class ClassBuilder;
struct HookAccess;

// A class with its own registration (ENGINE_CLASS and Describe), as opposed to one that only
// inherits a registered base's, or an interface outside the registry.
template <class T>
concept RegisteredClass = requires {
  &T::Describe;
}
&&std::is_same_v<decltype(&T::Describe), void (*)(ClassBuilder<T>&)>;
}  // namespace engine
