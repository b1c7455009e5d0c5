#pragma once

// Everything a registration needs: include it in the .cpp of a registered class to write its
// Describe function, and in its module's registration file (Classes.cpp), which lists the
// module's classes with one RegisterClass line each.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"

namespace engine {

// Turns a Value into a method parameter of type A.
template <class A>
struct ArgConvert;

template <class A>
requires(std::is_arithmetic_v<A> && !std::is_same_v<A, bool>) struct ArgConvert<A> {
  static constexpr ArgKind kKind = ArgKind::Number;
  // A number beyond the parameter's range arrives as the nearest value it holds.
  static bool From(const Value& v, A& out) {
    if (v.GetKind() != Value::Kind::Number) return false;
    const double n = v.Number();
    if constexpr (std::is_integral_v<A>) {
      constexpr double kMin = static_cast<double>(std::numeric_limits<A>::min());
      constexpr double kMax = static_cast<double>(std::numeric_limits<A>::max());
      // The common case first: two comparisons, which a nan fails too.
      if (n > kMin && n < kMax) [[likely]]
        out = static_cast<A>(n);
      else if (std::isnan(n)) out = 0;
      else out = n < 0 ? std::numeric_limits<A>::min() : std::numeric_limits<A>::max();
    } else {
      out = static_cast<A>(std::clamp(n, -static_cast<double>(std::numeric_limits<A>::max()),
                                      static_cast<double>(std::numeric_limits<A>::max())));
    }
    return true;
  }
};
template <>
struct ArgConvert<bool> {
  static constexpr ArgKind kKind = ArgKind::Number;
  static bool From(const Value& v, bool& out) {
    if (v.GetKind() != Value::Kind::Number) return false;
    out = v.Number() != 0;
    return true;
  }
};
template <>
struct ArgConvert<std::string> {
  static constexpr ArgKind kKind = ArgKind::Text;
  static bool From(const Value& v, std::string& out) {
    if (v.GetKind() != Value::Kind::Text) return false;
    out = v.Text();
    return true;
  }
};
// The view points into the Value, which outlives the call.
template <>
struct ArgConvert<std::string_view> {
  static constexpr ArgKind kKind = ArgKind::Text;
  static bool From(const Value& v, std::string_view& out) {
    if (v.GetKind() != Value::Kind::Text) return false;
    out = v.Text();
    return true;
  }
};
template <>
struct ArgConvert<GameObject*> {
  static constexpr ArgKind kKind = ArgKind::Object;
  static bool From(const Value& v, GameObject*& out) {
    if (v.GetKind() != Value::Kind::Object) return false;
    out = v.ObjectValue();
    return true;
  }
};
// Data assets (and other registered objects outside the scene), checked by class.
template <class T>
requires(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
         !std::is_same_v<T, GameObject>) struct ArgConvert<T*> {
  static constexpr ArgKind kKind = ArgKind::Asset;
  static bool From(const Value& v, T*& out) {
    if (v.GetKind() != Value::Kind::Asset) return false;
    out = dynamic_cast<T*>(v.AssetValue());
    return v.AssetValue() == nullptr || out != nullptr;
  }
};
template <>
struct ArgConvert<Value> {
  static constexpr ArgKind kKind = ArgKind::Any;
  static bool From(const Value& v, Value& out) {
    out = v;
    return true;
  }
};

template <class A>
using ArgOf = ArgConvert<std::remove_cvref_t<A>>;

// Finds which hooks a component class overrides: a hook that T does not declare has the
// type of Component's own member pointer.
struct HookAccess {
  template <class T>
  static constexpr uint32_t Detect() {
    uint32_t m = 0;
#define ENGINE_HOOK_BIT(fn, bit, ...) \
  if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)(__VA_ARGS__)>) m |= bit;
    ENGINE_HOOK_BIT(OnCreated, Hook::Created)
    ENGINE_HOOK_BIT(OnEnabled, Hook::Enabled)
    ENGINE_HOOK_BIT(OnDisabled, Hook::Disabled)
    ENGINE_HOOK_BIT(OnFirstFrame, Hook::FirstFrame)
    ENGINE_HOOK_BIT(OnFrame, Hook::Frame)
    ENGINE_HOOK_BIT(OnLateFrame, Hook::LateFrame)
    ENGINE_HOOK_BIT(OnPhysicsStep, Hook::PhysicsStep)
    ENGINE_HOOK_BIT(OnDestroyed, Hook::Destroyed)
    ENGINE_HOOK_BIT(OnTriggerEnter, Hook::TriggerEnter, Collider&)
    ENGINE_HOOK_BIT(OnTriggerStay, Hook::TriggerStay, Collider&)
    ENGINE_HOOK_BIT(OnTriggerExit, Hook::TriggerExit, Collider&)
    ENGINE_HOOK_BIT(OnCollisionBegin, Hook::CollisionBegin, const Collision&)
    ENGINE_HOOK_BIT(OnPointerDown, Hook::PointerDown, const PointerEvent&)
    ENGINE_HOOK_BIT(OnPointerUp, Hook::PointerUp, const PointerEvent&)
    ENGINE_HOOK_BIT(OnPointerClick, Hook::PointerClick, const PointerEvent&)
#undef ENGINE_HOOK_BIT
    return m;
  }
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // A designer-set field: readable from data, written in dumps.
  template <class M, class C>
  ClassBuilder& Field(const char* name, M C::*member) {
    return AddField(name, member, false);
  }

  // A field of run-time state that the component fills in itself (a ground test, a counter
  // loaded from the store): written in dumps, refused in data.
  template <class M, class C>
  ClassBuilder& State(const char* name, M C::*member) {
    return AddField(name, member, true);
  }

  // A method callable by name with no argument or one: `Method<&Class::Fn>("Name")`. The
  // member function is a template argument, so that its thunk calls it directly.
  template <auto Fn>
  ClassBuilder& Method(const char* name) {
    return AddMethod<Fn>(name, Fn);
  }

  // A timed sequence startable by name, with no argument or one.
  template <class C, class... A>
  ClassBuilder& Sequence(const char* name, engine::Sequence (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "sequences started by name take no argument or one");
    SequenceInfo s;
    s.name = name;
    s.id = Intern(name);
    if constexpr (sizeof...(A) == 0) {
      s.arg = ArgKind::None;
      s.make = [fn](Object& o, const Value&) { return (static_cast<T&>(o).*fn)(); };
    } else {
      using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      s.arg = ArgOf<P>::kKind;
      s.make = [fn](Object& o, const Value& v) {
        P p{};
        if (!ArgOf<P>::From(v, p)) return engine::Sequence{};
        return (static_cast<T&>(o).*fn)(p);
      };
    }
    info_.sequences[s.id] = std::move(s);
    return *this;
  }

  // The class's check of designer data (see DataCheck): a const member reporting problems.
  template <class C>
  ClassBuilder& Check(void (C::*fn)(DataCheck&) const) {
    static_assert(std::is_base_of_v<C, T>);
    info_.check = [fn](const Object& o, DataCheck& d) { (static_cast<const T&>(o).*fn)(d); };
    return *this;
  }

  // A component that makes objects from its own data when it is read (see
  // ClassInfo::buildFromData): void BuildFromData(ObjectFactory&, LoadContext&).
  template <class C>
  ClassBuilder& BuildsFromData(void (C::*fn)(ObjectFactory&, LoadContext&)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.buildFromData = [fn](Component& c, ObjectFactory& factory, LoadContext& ctx) {
      (static_cast<T&>(c).*fn)(factory, ctx);
    };
    return *this;
  }

  // An interface outside the registry (a plain abstract class) that the class implements:
  // GetComponent<I> and AsA<I> find it through the registry.
  template <class I>
  ClassBuilder& Implements() {
    static_assert(std::is_base_of_v<I, T> && !std::is_base_of_v<Object, I>);
    info_.interfaces.push_back(
        {InterfaceKey<I>(), [](Object& o) -> void* { return static_cast<I*>(&static_cast<T&>(o)); }});
    return *this;
  }

  // For classes that only serve as bases of others.
  ClassBuilder& Abstract() {
    info_.isAbstract = true;
    return *this;
  }

 private:
  template <auto Fn, class R, class C, class... A>
  ClassBuilder& AddMethod(const char* name, R (C::*)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "methods called by name take no argument or one");
    MethodInfo m;
    m.name = name;
    m.id = Intern(name);
    if constexpr (sizeof...(A) == 0) {
      m.arg = ArgKind::None;
      m.invoke = MethodCall([](Object& o, const Value&) {
        (static_cast<T&>(o).*Fn)();
        return true;
      });
    } else {
      using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      m.arg = ArgOf<P>::kKind;
      m.invoke = MethodCall([](Object& o, const Value& v) {
        P p{};
        if (!ArgOf<P>::From(v, p)) return false;
        (static_cast<T&>(o).*Fn)(p);
        return true;
      });
    }
    info_.methods[m.id] = std::move(m);
    return *this;
  }

  template <class M, class C>
  ClassBuilder& AddField(const char* name, M C::*member, bool state) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<M>::TypeName();
    f.state = state;
    f.read = [member](Object& o, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<M>::Read(j, static_cast<T&>(o).*member, ctx);
    };
    f.dump = [member](const Object& o) { return FieldCodec<M>::Write(static_cast<const T&>(o).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  ClassInfo& info_;
};

// Fills the one ClassInfo of T in place (its lineage holds its own address).
template <class T>
void BuildClassInfo(ClassInfo& built) {
  built.name = T::kClassName;
  built.id = Intern(built.name);
  if constexpr (!std::is_void_v<typename T::Base>) {
    built.base = &ClassOf<typename T::Base>();
    built.lineage = built.base->lineage;
  }
  built.lineage.push_back(&built);
  if constexpr (std::is_base_of_v<Component, T>) {
    built.isComponent = true;
    built.hooks = HookAccess::Detect<T>();
  } else if constexpr (requires { T::template DetectHooks<T>(); }) {
    built.hooks = T::template DetectHooks<T>();  // other hook families (animation state hooks)
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    built.create = [] { return std::unique_ptr<Object>(new T()); };
  ClassBuilder<T> builder(built);
  T::Describe(builder);
  if (!built.create) built.isAbstract = true;
}

template <class T>
ClassInfo& ClassOf() {
  struct Holder {
    ClassInfo info;
    Holder() { BuildClassInfo<T>(info); }
  };
  static Holder holder;
  return holder.info;
}

// Makes T known by name to data and tools: one line per class in its module's registration
// file. Registering a class again changes nothing.
template <class T>
void RegisterClass() {
  static_assert(RegisteredClass<T>, "a registered class has ENGINE_CLASS and its own Describe");
  // ClassOf<T> itself is handed over, not its result, so that the registration file keeps an
  // out-of-line copy of it for every file that reaches it from a header (Class(), AsA<T>)
  // without its definition in sight.
  Registry::Add(&ClassOf<T>);
}

}  // namespace engine
