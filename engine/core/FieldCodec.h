#pragma once

// How each field type is read from designer data and written to dumps. A module that
// defines a new field type specialises FieldCodec next to the type.

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {

class GameObject;
class Component;

using Json = nlohmann::json;

const char* JsonTypeName(const Json& j);
// "expected a number, got string"
std::string Expected(std::string_view what, const Json& got);

// The largest magnitude a designer number for a float may have: far beyond any level, and
// small enough that physics and drawing keep their sums finite.
inline constexpr double kMaxFloatMagnitude = 1e30;
// A number for a float: within ±kMaxFloatMagnitude, else one error line and false.
bool ReadFloat(const Json& j, float& out, LoadContext& ctx);
// A whole number that fits an int (a written 3.0 counts), else one error line and false.
bool ReadInt(const Json& j, int& out, LoadContext& ctx);

template <class T, class Enable = void>
struct FieldCodec {
  static_assert(sizeof(T) == 0, "this type has no FieldCodec: it cannot be a registered field");
};

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Read(const Json& j, bool& out, LoadContext& ctx);
  static Json Write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string TypeName() { return "int"; }
  static void Read(const Json& j, int& out, LoadContext& ctx);
  static Json Write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Read(const Json& j, float& out, LoadContext& ctx);
  static Json Write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "text"; }
  static void Read(const Json& j, std::string& out, LoadContext& ctx);
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static std::string TypeName() { return "vector2"; }
  static void Read(const Json& j, Vec2& out, LoadContext& ctx);
  static Json Write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static std::string TypeName() { return "vector3"; }
  static void Read(const Json& j, Vec3& out, LoadContext& ctx);
  static Json Write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
  static std::string TypeName() { return "color"; }
  // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  static void Read(const Json& j, Color& out, LoadContext& ctx);
  static Json Write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<LayerMask> {
  static std::string TypeName() { return "layer mask"; }
  // A list of layer names.
  static void Read(const Json& j, LayerMask& out, LoadContext& ctx);
  static Json Write(LayerMask v);
};

// Enumerations: declare the names of the values, in order from 0, next to the enum with
// ENGINE_ENUM (namespace scope) or ENGINE_NESTED_ENUM (inside the enclosing class).
#define ENGINE_ENUM(E, ...)                                \
  inline std::span<const char* const> EngineEnumNames(E) { \
    static constexpr const char* names[] = {__VA_ARGS__};  \
    return names;                                          \
  }
#define ENGINE_NESTED_ENUM(E, ...)                         \
  friend std::span<const char* const> EngineEnumNames(E) { \
    static constexpr const char* names[] = {__VA_ARGS__};  \
    return names;                                          \
  }

void ReadEnum(const Json& j, int& out, std::span<const char* const> names, LoadContext& ctx);

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() {
    std::string s = "one of";
    for (const char* n : EngineEnumNames(E{})) s += std::string(" ") + n;
    return s;
  }
  // A value name, or its number.
  static void Read(const Json& j, E& out, LoadContext& ctx) {
    int v = static_cast<int>(out);
    ReadEnum(j, v, EngineEnumNames(E{}), ctx);
    out = static_cast<E>(v);
  }
  static Json Write(E v) {
    auto names = EngineEnumNames(E{});
    auto i = static_cast<size_t>(v);
    return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
  static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error(Expected("a list", j));
      return;
    }
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope scope(ctx, i);
      FieldCodec<T>::Read(j[i], out[i], ctx);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
};

// Object references: the object's path from the scene root ("HUD/Coins"), or null.
template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string TypeName() { return "object"; }
  static void Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx);
  static Json Write(const Ref<GameObject>& v);
};

Json WriteComponentRef(const Component* c);
// Splits "path#Type" into path and type ("" when there is no '#').
void SplitComponentPath(std::string_view text, std::string_view& path, std::string_view& type);

// Component references: "path#Type", or just "path" for the object's first component of
// the field's class.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string TypeName() { return std::string("component ") + T::kClassName; }
  static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      ctx.NoteCleared(&out);
      return;
    }
    if (!j.is_string()) {
      ctx.Error(Expected("a component reference \"path#Type\"", j));
      return;
    }
    std::string_view path, type;
    SplitComponentPath(j.get_ref<const std::string&>(), path, type);
    Ref<T>* target = &out;
    ctx.DeferComponent(
        path, type, &ClassOf<T>(), [target](Component* c) { *target = static_cast<T*>(c); }, &out);
  }
  static Json Write(const Ref<T>& v) { return WriteComponentRef(v.Get()); }
};

}  // namespace engine
