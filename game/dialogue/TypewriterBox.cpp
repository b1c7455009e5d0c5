/*
 * Types the sentences of a dialogue into a label one UTF-8 character at a time, and reads and
 * writes Dialogo as JSON. StartDialogo sets the range of sentences to show, and
 * DisplayNextSentence moves through it, replacing the running Type sequence with one for the next
 * sentence.
 */
#include "game/dialogue/TypewriterBox.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/JsonFile.h"
#include "engine/render/DrawList.h"

namespace game {
namespace {

// Takes the byte count of a UTF-8 character from its lead byte: 0xC3, which begins "ñ", gives 2.
// Bytes below 0xC0 count as 1, so the typing loop moves forward on malformed text too.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void TypewriterBox::Describe(engine::ClassBuilder<TypewriterBox>& c) {
  c.Field("dialogo", &TypewriterBox::dialogo)
      .Field("dialogoPanel", &TypewriterBox::dialogoPanel)
      .Field("displayText", &TypewriterBox::displayText)
      .State("activeSentence", &TypewriterBox::activeSentence)
      .Field("typingSpeed", &TypewriterBox::typingSpeed)
      .Field("speakSound", &TypewriterBox::speakSound)
      .Sequence("TypeTheSentence", &TypewriterBox::TypeTheSentence)
      .Abstract();
}

// Room for a long sentence taken with the box, so that showing one allocates nothing.
TypewriterBox::TypewriterBox() { activeSentence.reserve(engine::DrawList::kTextRoom); }

void TypewriterBox::OnFirstFrame() {
  nextSentence_ = endSentence_ = 0;
  myAudio = GetComponent<engine::AudioSource>();
}

const std::string& TypewriterBox::Label() const {
  // The method returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  const engine::UIText* label = displayText.Get();
  return label ? label->text : none;
}

void TypewriterBox::StartDialogo() {
  nextSentence_ = 0;
  endSentence_ = dialogo.sentenceList.size();
  DisplayNextSentence();
}

void TypewriterBox::DisplayNextSentence() {
  engine::UIText* label = displayText.Get();
  // endSentence_ is fixed when the dialogue starts; the smaller bound prevents reading past a list
  // that has shrunk since. Past the last sentence, typing stops and the label gets the whole of
  // activeSentence.
  if (nextSentence_ >= std::min(endSentence_, dialogo.sentenceList.size())) {
    StopAllSequences();
    if (label) label->text = activeSentence;
    return;
  }
  activeSentence = dialogo.sentenceList[nextSentence_++].Text();
  if (label) label->text = activeSentence;
  // The old sequence holds a reference to activeSentence, which has just changed, so it must stop
  // before it can resume at an offset meant for the earlier text.
  StopAllSequences();
  StartSequence(Type(activeSentence));
}

// The by-value parameter lives in this sequence's own frame, which keeps Type's reference valid
// until the co_await finishes.
engine::Sequence TypewriterBox::TypeTheSentence(std::string sentence) { co_await Type(sentence); }

engine::Sequence TypewriterBox::Type(const std::string& sentence) {
  if (engine::UIText* label = displayText.Get()) {
    label->text.clear();
    label->text.reserve(sentence.size());
  }
  for (size_t at = 0; at < sentence.size();) {
    const size_t length = CharacterLength(static_cast<unsigned char>(sentence[at]));
    // The label is looked up again for each character, as it may go away during a wait. append
    // clips at the end of the string, so a truncated last character does not read beyond it.
    if (engine::UIText* label = displayText.Get()) label->text.append(sentence, at, length);
    at += length;
    if (engine::AudioSource* audio = myAudio.Get(); audio && speakSound) audio->PlayOneShot(speakSound);
    co_await engine::Wait(typingSpeed);
  }
}

}  // namespace game

namespace engine {

void FieldCodec<game::Dialogo>::Read(const Json& j, game::Dialogo& out, LoadContext& ctx) {
  // Anything but an object is reported and leaves out unchanged; a missing key below likewise
  // leaves its member as it was.
  if (!j.is_object()) return ctx.Error(Expected("a dialogue {\"name\": ..., \"sentenceList\": [...]}", j));
  CheckKeys(j, {"name", "sentenceList"}, ctx, "a dialogue");
  if (auto name = j.find("name"); name != j.end()) {
    LoadContext::Scope s(ctx, "name");
    FieldCodec<std::string>::Read(*name, out.name, ctx);
  }
  if (auto list = j.find("sentenceList"); list != j.end()) {
    LoadContext::Scope s(ctx, "sentenceList");
    FieldCodec<std::vector<TextKey>>::Read(*list, out.sentenceList, ctx);
  }
}

Json FieldCodec<game::Dialogo>::Write(const game::Dialogo& v) {
  return Json{{"name", v.name}, {"sentenceList", FieldCodec<std::vector<TextKey>>::Write(v.sentenceList)}};
}

}  // namespace engine
