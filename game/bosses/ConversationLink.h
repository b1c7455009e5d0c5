#pragma once

// How the bosses and cinematics reach the dialogue system.
namespace game {

class DialogueTrigger;
class NpcAndar;

// Shows the trigger's panel and requests its conversation in the player's language.
void StartConversation(DialogueTrigger* trigger);
// Hides the trigger's panel and ends the conversation running in it through the scene's
// dialogue manager: left unfinished, it would refuse every later conversation.
void CutConversationShort(DialogueTrigger* trigger);
// Sets a waiting figure walking toward its destination.
void StartWalking(NpcAndar* walker);

}  // namespace game
