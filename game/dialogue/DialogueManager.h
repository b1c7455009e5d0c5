#pragma once

#include "engine/core/Component.h"
#include "engine/scene/EventHook.h"
#include "game/dialogue/ConversationSO.h"
#include "game/dialogue/DialogueUI.h"

namespace game {

// Runs the portrait conversations of its scene: takes a requested conversation, hands its
// sentences one at a time to the dialogue panel, and tells designers when a conversation
// starts and ends. A conversation in progress is never replaced by another request.
//
// Starting a conversation from code: make the panel active and raise the scene's request
// event (DialogueTrigger.ActivarDialogo does both), so that the conversation is picked in the
// player's language and reaches StartConversation through its listener.
class DialogueManager : public engine::Component {
  ENGINE_CLASS(DialogueManager, engine::Component)

 public:
  engine::Ref<DialogueUI> dialogueUI;
  engine::EventHook onConversationStarted;
  engine::EventHook onConversationEnded;

  void StartConversation(ConversationSO* conversation);
  // Bound to the panel's advance button: completes the sentence being typed, or shows the
  // next one, or ends the conversation after the last.
  void NextSentence();
  void EndConversation();

  // Sentences of the current conversation not shown yet.
  size_t QueuedSentences() const { return conversation_ ? conversation_->sentences.size() - nextSentence_ : 0; }

  void OnFirstFrame() override { Forget(); }

 private:
  void Forget() {
    conversation_ = nullptr;
    nextSentence_ = 0;
  }

  // The sentences are read from the conversation itself as they are shown, never copied.
  const ConversationSO* conversation_ = nullptr;
  size_t nextSentence_ = 0;
};

}  // namespace game
