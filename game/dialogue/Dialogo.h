#pragma once

#include <string>
#include <vector>

#include "engine/platform/Localization.h"

namespace game {

// The lines of a typewriter box. Each line is a text key of the string tables, so the box
// types it in the player's language.
struct Dialogo {
  std::string name;  // a label for designers, never shown
  std::vector<engine::TextKey> sentenceList;
};

}  // namespace game

// In data: {"name": "...", "sentenceList": ["sign.well.1", "sign.well.2"]}.
template <>
struct engine::FieldCodec<game::Dialogo> {
  static std::string TypeName() { return "dialogue {name, sentenceList}"; }
  static void Read(const Json& j, game::Dialogo& out, LoadContext& ctx);
  static Json Write(const game::Dialogo& v);
};
