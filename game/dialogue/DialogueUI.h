#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The dialogue panel: the two speakers' names and portraits, the side of whoever speaks, and
// the sentence typed out one character at a time in real time (typing goes on while the game
// is paused or slowed).
class DialogueUI : public engine::Component {
  ENGINE_CLASS(DialogueUI, engine::Component)

 public:
  float textSpeed = 0.03f;             // real seconds waited after each typed character
  engine::Ref<engine::GameObject> ui;  // the panel hidden when a conversation ends
  engine::Ref<engine::GameObject> leftCharacter, rightCharacter;
  engine::Ref<engine::UIText> leftCharacterName, rightCharacterName;
  engine::Ref<engine::UIImage> leftCharacterPortrait, rightCharacterPortrait;
  engine::Ref<engine::UIText> dialogueBox;
  std::string _currentSenence;  // the sentence being typed (while IsSentenceInProcess)

  DialogueUI();

  void StartConversation(std::string_view leftCharacterName, engine::SpriteFrame leftCharacterPortrait,
                         std::string_view rightCharacterName, engine::SpriteFrame rightCharacterPortrait);
  bool IsSentenceInProcess() const { return inProcess_; }
  void FinishDisplayingSentence();
  void DisplaySentence(std::string_view characterName, std::string_view sentenceText);
  void EndConversation();

 private:
  void CleanUI();
  engine::Sequence TypeCurrentSentence();
  void SetBox(std::string_view text);

  bool inProcess_ = false;
};

}  // namespace game
