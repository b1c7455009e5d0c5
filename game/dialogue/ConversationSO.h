#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataAsset.h"
#include "game/dialogue/CharacterSO.h"

namespace game {

// One line of a conversation and who says it.
struct Sentence {
  const CharacterSO* character = nullptr;
  std::string text;  // shown exactly as stored
};

// A conversation between two characters in one language: who stands left and right, and the
// sentences in speaking order.
class ConversationSO : public engine::DataAsset {
  ENGINE_CLASS(ConversationSO, engine::DataAsset)

 public:
  const CharacterSO* leftCharacter = nullptr;
  const CharacterSO* rightCharacter = nullptr;
  std::vector<Sentence> sentences;
};

}  // namespace game

// In data: {"character": "dialogue/characters/x.json", "text": "..."}.
template <>
struct engine::FieldCodec<game::Sentence> {
  static std::string TypeName() { return "sentence {character, text}"; }
  static void Read(const Json& j, game::Sentence& out, LoadContext& ctx);
  static Json Write(const game::Sentence& v);
};
