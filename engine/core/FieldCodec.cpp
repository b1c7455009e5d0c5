/*
 * Converts between JSON values and component fields. Each Read checks the JSON kind and range
 * first and reports a mismatch to the LoadContext instead of throwing. A refused value leaves the
 * field as it was, so defaults survive bad data; a layer list is the exception, losing just its
 * bad entries. References to objects are not set during the read but handed to the context as a
 * callback to run later.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    default: return "unknown";
  }
}

std::string Expected(std::string_view what, const Json& got) {
  std::string s = "expected ";
  s += what;
  s += ", got ";
  s += JsonTypeName(got);
  // For a short plain value the text itself is added, as in "expected an integer, got number 2.5".
  // The limit of 40 counts the quotes that dump puts around a text.
  if (got.is_primitive() && !got.is_null()) {
    std::string dumped = got.dump();
    if (dumped.size() <= 40) s += " " + dumped;
  }
  return s;
}

void FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) return ctx.Error(Expected("true or false", j));
  out = j.get<bool>();
}

bool ReadInt(const Json& j, int& out, LoadContext& ctx) {
  constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // Made only for the error line: fields are read by the thousand when a level loads.
  auto outOfRange = [&] {
    ctx.Error("the number " + j.dump() + " does not fit a whole-number field (" + std::to_string(kMin) + " to " +
              std::to_string(kMax) + ")");
    return false;
  };
  // The unsigned kind has to be tested first, because is_number_integer is true for it as well.
  // Values above the int range are caught here before any narrowing.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(kMax)) return outOfRange();
    out = static_cast<int>(j.get<uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < kMin || v > kMax) return outOfRange();
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // A number written with a fraction part passes when it is whole: 3.0 is read as 3, while 2.5
    // is refused.
    if (d != std::floor(d)) return ctx.Error(Expected("an integer", j)), false;
    // A double holds every int exactly, so these comparisons are exact and the cast below cannot
    // overflow.
    if (d < kMin || d > kMax) return outOfRange();
    out = static_cast<int>(d);
    return true;
  }
  ctx.Error(Expected("an integer", j));
  return false;
}

bool ReadFloat(const Json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error(Expected("a number", j)), false;
  const double d = j.get<double>();
  // Written as a negated test so that a nan, which fails every comparison, is refused too.
  if (!(std::fabs(d) <= kMaxFloatMagnitude))
    return ctx.Error("the number " + j.dump() + " is beyond what a float field takes (-1e30 to 1e30)"), false;
  out = static_cast<float>(d);
  return true;
}

void FieldCodec<int>::Read(const Json& j, int& out, LoadContext& ctx) { ReadInt(j, out, ctx); }

void FieldCodec<float>::Read(const Json& j, float& out, LoadContext& ctx) { ReadFloat(j, out, ctx); }

void FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) return ctx.Error(Expected("a text", j));
  out = j.get_ref<const std::string&>();  // a copy into the field's own room, when it has enough
}

namespace {

// Reads a list of minCount to maxCount numbers into out. Entries past the list's length are not
// written, so callers fill out beforehand with the values a shorter list should leave in place.
bool ReadNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, std::string_view what) {
  assert(maxCount <= 4);
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    ctx.Error(Expected(what, j));
    return false;
  }
  // Collected here first, so that a bad third number does not leave the first two already written
  // to the caller.
  float read[4];
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope scope(ctx, i);
    if (!ReadFloat(j[i], read[i], ctx)) return false;
  }
  std::copy(read, read + j.size(), out);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
  float v[2];
  if (ReadNumbers(j, v, 2, 2, ctx, "a list [x, y]")) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
  // A list of two keeps the field's present z: [1, 2] read into (0, 0, 5) gives (1, 2, 5).
  float v[3] = {0, 0, out.z};
  if (ReadNumbers(j, v, 2, 3, ctx, "a list [x, y] or [x, y, z]")) out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the six-digit form gives an opaque colour.
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step takes the two digits after position i. The length of 7 or 9 checked above keeps
      // s[i + 2] inside the text. "#FF8000" gives 255, 128 and 0, which become 1, about 0.502 and
      // 0.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = {c[0], c[1], c[2], c[3]};
        return;
      }
    }
    return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
  }
  float v[4] = {1, 1, 1, 1};
  if (ReadNumbers(j, v, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a]")) out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error(Expected("a list of layer names", j));
  // Built apart from the field, so the list replaces the old mask rather than adding to it.
  LayerMask mask;
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope scope(ctx, i);
    if (!j[i].is_string()) {
      ctx.Error(Expected("a layer name", j[i]));
      // Goes on to the next entry, so one load reports all the bad names in the list, and the good
      // ones still count.
      continue;
    }
    int layer = Layers::IndexOf(j[i].get<std::string>());
    if (layer < 0) {
      ctx.Error("unknown layer \"" + j[i].get<std::string>() + "\"");
      continue;
    }
    // The layer's index is its bit position: index 3 sets the value 8.
    mask.bits |= 1u << layer;
  }
  out = mask;
}

Json FieldCodec<LayerMask>::Write(LayerMask v) {
  Json a = Json::array();
  for (int i = 0; i < Layers::kMaxLayers; ++i)
    if (v.Contains(i)) {
      const std::string& n = Layers::Name(i);
      a.push_back(n.empty() ? Json(i) : Json(n));
    }
  return a;
}

// Accepts a name or its index. The result is the position in names, so the names must stand in the
// order of the enum's values, counted from 0.
void ReadEnum(const Json& j, int& out, std::span<const char* const> names, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (s == names[i]) {
        out = static_cast<int>(i);
        return;
      }
  } else if (j.is_number_integer() && !j.is_number_unsigned()) {
    const int64_t v = j.get<int64_t>();
    // The sign is checked before the cast, since a negative number would turn into a huge unsigned
    // one.
    if (v >= 0 && static_cast<uint64_t>(v) < names.size()) {
      out = static_cast<int>(v);
      return;
    }
  } else if (j.is_number_unsigned() && j.get<uint64_t>() < names.size()) {
    out = static_cast<int>(j.get<uint64_t>());
    return;
  }
  // Reached by an unknown name, an index out of range and any other kind of JSON, including a
  // whole number written as 2.0.
  std::string expected = "one of";
  for (const char* n : names) expected += std::string(" \"") + n + "\"";
  ctx.Error("expected " + expected + ", got " + j.dump());
}

void FieldCodec<Ref<GameObject>>::Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    ctx.NoteCleared(&out);
    return;
  }
  if (!j.is_string()) return ctx.Error(Expected("an object path", j));
  // The callback writes through this pointer after Read has returned, so the object holding the
  // field must stay at its address until the context has run it.
  Ref<GameObject>* target = &out;
  ctx.DeferObject(
      j.get_ref<const std::string&>(), [target](GameObject* o) { *target = o; }, &out);
}

Json FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& v) {
  GameObject* o = v.Get();
  return o ? Json(o->Path()) : Json(nullptr);
}

// Writes "Path#Class", the form that SplitComponentPath takes apart.
Json WriteComponentRef(const Component* c) {
  if (!c) return nullptr;
  return c->Owner().Path() + "#" + c->Class()->name;
}

// Both results are views into text, so they are valid only as long as it is.
void SplitComponentPath(std::string_view text, std::string_view& path, std::string_view& type) {
  // The last '#' divides the text, so an object name may contain one: "Crate#2#Door" gives the
  // path "Crate#2" and the type "Door". Without a '#' the whole text is the path and the type is
  // empty.
  auto hash = text.rfind('#');
  if (hash == std::string_view::npos) {
    path = text;
    type = {};
  } else {
    path = text.substr(0, hash);
    type = text.substr(hash + 1);
  }
}

}  // namespace engine
