/*
 * Gives bosses and cinematics a few entry points into the dialogue system that accept a null
 * pointer, so callers can pass an unset reference straight on.
 */
#include "game/bosses/ConversationLink.h"

#include "engine/core/Scene.h"
#include "game/common/Shared.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/NpcAndar.h"

namespace game {
namespace {

// A conversation is on screen: sentences wait, one is being typed, or the last one is shown.
bool Running(const DialogueManager& manager) {
  // Waiting sentences settle the answer before the panel is looked at, so a manager without a
  // panel can still count as running.
  if (manager.QueuedSentences() > 0) return true;
  const DialogueUI* panel = manager.dialogueUI.Get();
  if (!panel) return false;
  const engine::GameObject* ui = panel->ui.Get();
  return panel->IsSentenceInProcess() || (ui && ui->ActiveSelf());
}

}  // namespace

void StartConversation(DialogueTrigger* trigger) {
  if (trigger) trigger->ActivarDialogo();
}

void CutConversationShort(DialogueTrigger* trigger) {
  if (!trigger) return;
  // The manager is told to end only a conversation that is running; the trigger's panel is hidden
  // in either case.
  if (DialogueManager* manager = trigger->GetScene().FindComponent<DialogueManager>(); manager && Running(*manager))
    manager->EndConversation();
  SetActive(trigger->PanelUI, false);
}

void StartWalking(NpcAndar* walker) {
  if (walker) walker->Mover();
}

}  // namespace game
