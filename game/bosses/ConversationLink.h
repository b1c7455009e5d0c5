#pragma once

#include "engine/core/Component.h"

// How the bosses and cinematics reach the dialogue system: starting a conversation through
// its trigger, hiding the panel of a conversation cut short, and setting a figure walking.
namespace game {

// Shows the trigger's panel and requests its conversation (`ActivarDialogo`).
void StartConversation(engine::Component* dialogueTrigger);
// Hides the trigger's panel and ends the conversation running in it, so that the next
// request starts afresh instead of being refused behind the unfinished one.
void CutConversationShort(engine::Component* dialogueTrigger);
// Sets a waiting figure walking toward its destination (`Mover`).
void StartWalking(engine::Component* walker);

}  // namespace game
