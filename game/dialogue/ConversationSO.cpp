/*
 * Binds a conversation's fields to data, converts its sentences to and from JSON, and registers a
 * content check for the dialogue assets. Problems in a sentence are reported to the load context.
 */
#include "game/dialogue/ConversationSO.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/ContentCheck.h"

namespace game {

void ConversationSO::Describe(engine::ClassBuilder<ConversationSO>& c) {
  c.Field("leftCharacter", &ConversationSO::leftCharacter)
      .Field("rightCharacter", &ConversationSO::rightCharacter)
      .Field("sentences", &ConversationSO::sentences);
}

namespace {

// Conversations, characters and their events live in content/dialogue.
void CheckDialogueAsset(const std::string& path, engine::LoadContext& ctx) {
  // The returned asset is ignored: it is loaded for the errors that ctx receives.
  engine::Assets::Get<engine::DataAsset>(path, &ctx);
}
// Registration happens as a side effect of initializing this constant, which nothing reads.
const bool kDialogueAssets [[maybe_unused]] = engine::RegisterContentKind("dialogue", {".json"}, CheckDialogueAsset);

}  // namespace

}  // namespace game

namespace engine {

void FieldCodec<game::Sentence>::Read(const Json& j, game::Sentence& out, LoadContext& ctx) {
  // Anything but an object leaves out as it was.
  if (!j.is_object()) return ctx.Error(Expected("a sentence {\"character\": ..., \"text\": ...}", j));
  CheckKeys(j, {"character", "text"}, ctx, "a sentence");
  auto character = j.find("character");
  auto text = j.find("text");
  // Both keys are checked before either value is read, so an empty object gives two errors, and a
  // sentence with one key still has that one read.
  if (character == j.end()) ctx.Error("a sentence needs \"character\", the one who says it");
  if (text == j.end()) ctx.Error("a sentence needs \"text\"");
  if (character != j.end()) {
    LoadContext::Scope s(ctx, "character");
    FieldCodec<const game::CharacterSO*>::Read(*character, out.character, ctx);
  }
  if (text != j.end()) {
    LoadContext::Scope s(ctx, "text");
    FieldCodec<std::string>::Read(*text, out.text, ctx);
  }
}

Json FieldCodec<game::Sentence>::Write(const game::Sentence& v) {
  return Json{{"character", FieldCodec<const game::CharacterSO*>::Write(v.character)}, {"text", v.text}};
}

}  // namespace engine
