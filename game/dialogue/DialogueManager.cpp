/*
 * Feeds a conversation to the panel sentence by sentence. StartConversation sets up the panel and
 * shows the first sentence through NextSentence, which later calls use to advance until
 * EndConversation. The position in the conversation is the only progress kept, and it decides
 * whether a new request is accepted.
 */
#include "game/dialogue/DialogueManager.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {
namespace {

const std::string& NameOf(const CharacterSO* character) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return character ? character->fullname : none;
}

engine::SpriteFrame PortraitOf(const CharacterSO* character) {
  return character ? character->portrait : engine::SpriteFrame{};
}

}  // namespace

void DialogueManager::Describe(engine::ClassBuilder<DialogueManager>& c) {
  c.Field("dialogueUI", &DialogueManager::dialogueUI)
      .Field("onConversationStarted", &DialogueManager::onConversationStarted)
      .Field("onConversationEnded", &DialogueManager::onConversationEnded)
      .Method<&DialogueManager::StartConversation>("StartConversation")
      .Method<&DialogueManager::NextSentence>("NextSentence")
      .Method<&DialogueManager::EndConversation>("EndConversation");
}

void DialogueManager::StartConversation(ConversationSO* conversation) {
  // Only sentences not yet shown block a request: of three, the first and second leave 2 and 1
  // queued and refuse it, while the third leaves 0 and lets a new conversation in, even while
  // still typing.
  if (QueuedSentences() > 0) return;
  if (!conversation) {
    engine::Log::Error("DialogueManager: " + Owner().Path() + ": a conversation request without a conversation");
    return;
  }
  DialogueUI* panel = dialogueUI.Get();
  if (!panel) {
    engine::Log::Error("DialogueManager: " + Owner().Path() + ": no dialogueUI to show " + conversation->Path());
    return;
  }
  conversation_ = conversation;
  nextSentence_ = 0;
  panel->StartConversation(NameOf(conversation->leftCharacter), PortraitOf(conversation->leftCharacter),
                           NameOf(conversation->rightCharacter), PortraitOf(conversation->rightCharacter));
  if (!onConversationStarted.Empty()) onConversationStarted.Invoke();
  // With no sentences this ends the conversation at once, so both hooks fire within the same call.
  NextSentence();
}

void DialogueManager::NextSentence() {
  DialogueUI* panel = dialogueUI.Get();
  if (!panel) return;
  // Completing a sentence does not move the position, so the next call shows the following one.
  if (panel->IsSentenceInProcess()) {
    panel->FinishDisplayingSentence();
    return;
  }
  if (QueuedSentences() == 0) {
    EndConversation();
    return;
  }
  const Sentence& next = conversation_->sentences[nextSentence_++];
  panel->DisplaySentence(NameOf(next.character), next.text);
}

void DialogueManager::EndConversation() {
  // Ended before its last sentence (a cinematic cut it short), a conversation must not leave
  // its sentences behind: the queue would refuse every later request.
  Forget();
  if (DialogueUI* panel = dialogueUI.Get()) panel->EndConversation();
  // Comes last, so an action that starts another conversation here is not refused by the queue,
  // nor is its panel cleaned afterwards.
  if (!onConversationEnded.Empty()) onConversationEnded.Invoke();
}

}  // namespace game
