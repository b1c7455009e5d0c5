/*
 * Loads a number above 0; anything else is reported and leaves `out` unchanged.
 */
#include "game/bosses/PositiveFloat.h"

void engine::FieldCodec<game::PositiveFloat>::Read(const Json& j, game::PositiveFloat& out, LoadContext& ctx) {
  if (!j.is_number() || !(j.get<float>() > 0)) return ctx.Error(Expected("a number above 0", j));
  out = j.get<float>();
}
