#pragma once

#include "engine/core/FieldCodec.h"

namespace game {

// A float field that designer data must set above 0 (a time scale that a wait in game time
// has to get through, say). Reads and writes like a float; data with 0 or less is a load
// error with its file and place.
struct PositiveFloat {
  float value = 0;

  constexpr PositiveFloat() = default;
  constexpr PositiveFloat(float v) : value(v) {}
  constexpr operator float() const { return value; }
};

}  // namespace game

template <>
struct engine::FieldCodec<game::PositiveFloat> {
  static std::string TypeName() { return "float above 0"; }
  static void Read(const Json& j, game::PositiveFloat& out, LoadContext& ctx);
  static Json Write(game::PositiveFloat v) { return v.value; }
};
