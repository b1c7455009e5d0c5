#include "game/dialogue/DialogueUI.h"

#include "engine/core/ClassBuilder.h"
#include "game/common/Shared.h"

namespace game {
namespace {

// Bytes in the UTF-8 character that starts with `lead`: typing never splits a character.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void SetLabel(const engine::Ref<engine::UIText>& label, std::string_view text) {
  if (engine::UIText* l = label.Get()) l->text.assign(text);
}

void SetPicture(const engine::Ref<engine::UIImage>& image, engine::SpriteFrame picture) {
  if (engine::UIImage* i = image.Get()) i->SetSprite(picture);
}

}  // namespace

void DialogueUI::Describe(engine::ClassBuilder<DialogueUI>& c) {
  c.Field("textSpeed", &DialogueUI::textSpeed)
      .Field("ui", &DialogueUI::ui)
      .Field("leftCharacter", &DialogueUI::leftCharacter)
      .Field("rightCharacter", &DialogueUI::rightCharacter)
      .Field("leftCharacterName", &DialogueUI::leftCharacterName)
      .Field("rightCharacterName", &DialogueUI::rightCharacterName)
      .Field("leftCharacterPortrait", &DialogueUI::leftCharacterPortrait)
      .Field("rightCharacterPortrait", &DialogueUI::rightCharacterPortrait)
      .Field("dialogueBox", &DialogueUI::dialogueBox)
      .State("_currentSenence", &DialogueUI::_currentSenence)
      .Method<&DialogueUI::FinishDisplayingSentence>("FinishDisplayingSentence")
      .Method<&DialogueUI::EndConversation>("EndConversation")
      .Sequence("TypeCurrentSentence", &DialogueUI::TypeCurrentSentence);
}

void DialogueUI::CleanUI() {
  SetLabel(leftCharacterName, "");
  SetLabel(rightCharacterName, "");
  SetLabel(dialogueBox, "");
  SetPicture(leftCharacterPortrait, {});
  SetPicture(rightCharacterPortrait, {});
}

// Room for a long sentence taken with the panel (its box's label gets as much with the scene's
// interface), so that typing one out allocates nothing even in the scene's first conversation.
DialogueUI::DialogueUI() { _currentSenence.reserve(engine::DrawList::kTextRoom); }

void DialogueUI::StartConversation(std::string_view leftName, engine::SpriteFrame leftPortrait,
                                   std::string_view rightName, engine::SpriteFrame rightPortrait) {
  // A conversation may start while the last sentence of the one before is still typing: that
  // sentence stops here, so it neither keeps writing nor stands in for the new first sentence.
  StopAllSequences();
  _currentSenence.clear();
  inProcess_ = false;
  CleanUI();
  SetLabel(leftCharacterName, leftName);
  SetPicture(leftCharacterPortrait, leftPortrait);
  SetLabel(rightCharacterName, rightName);
  SetPicture(rightCharacterPortrait, rightPortrait);
  SetLabel(dialogueBox, "");
  SetActive(leftCharacter, false);
  SetActive(rightCharacter, false);
}

void DialogueUI::DisplaySentence(std::string_view characterName, std::string_view sentenceText) {
  const engine::UIText* left = leftCharacterName.Get();
  const bool leftSpeaks = left && left->text == characterName;
  SetActive(leftCharacter, leftSpeaks);
  SetActive(rightCharacter, !leftSpeaks);
  StopAllSequences();
  _currentSenence.assign(sentenceText);
  inProcess_ = true;
  StartSequence(TypeCurrentSentence());
}

void DialogueUI::FinishDisplayingSentence() {
  StopAllSequences();
  SetLabel(dialogueBox, _currentSenence);
  _currentSenence.clear();
  inProcess_ = false;
}

void DialogueUI::EndConversation() {
  CleanUI();
  SetActive(ui, false);
}

engine::Sequence DialogueUI::TypeCurrentSentence() {
  if (engine::UIText* box = dialogueBox.Get()) {
    box->text.clear();
    box->text.reserve(_currentSenence.size());
  }
  for (size_t at = 0; at < _currentSenence.size();) {
    const size_t length = CharacterLength(static_cast<unsigned char>(_currentSenence[at]));
    if (engine::UIText* box = dialogueBox.Get()) box->text.append(_currentSenence, at, length);
    at += length;
    co_await engine::NextFrame();
    if (textSpeed > 0) co_await engine::WaitReal(textSpeed);
  }
  SetLabel(dialogueBox, _currentSenence);
  _currentSenence.clear();
  inProcess_ = false;
}

}  // namespace game
