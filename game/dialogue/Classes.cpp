/*
 * Registers the module's components and data assets in one flat pass. Plain structs such as
 * Sentence are not listed, since their FieldCodec reads them as part of the class that holds them.
 */
#include "game/dialogue/Classes.h"

#include "engine/core/ClassBuilder.h"
#include "game/dialogue/Anciano.h"
#include "game/dialogue/CharacterSO.h"
#include "game/dialogue/ConversationSO.h"
#include "game/dialogue/ConversationSOGameEvent.h"
#include "game/dialogue/ConversationSOGameEventListener.h"
#include "game/dialogue/ConversationSOVariable.h"
#include "game/dialogue/DialogeManagerAntiguo.h"
#include "game/dialogue/DialogoCinematica.h"
#include "game/dialogue/DialogoNpcPueblo1.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/DialogueTrigger.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/NpcAndar.h"
#include "game/dialogue/NpcRun.h"
#include "game/dialogue/NpcRun1.h"
#include "game/dialogue/PatrolNPC.h"
#include "game/dialogue/Sueño.h"
#include "game/dialogue/Tutorial.h"
#include "game/dialogue/TypewriterBox.h"

namespace game {

// One line per class of the module: a new class adds its own.
void RegisterDialogueClasses() {
  using engine::RegisterClass;
  // The order is alphabetical, not by inheritance: DialogeManagerAntiguo and DialogoCinematica
  // come before TypewriterBox, the class they extend. A class left out still compiles, so nothing
  // at build time points to a forgotten line.
  RegisterClass<Anciano>();
  RegisterClass<CharacterSO>();
  RegisterClass<ConversationSO>();
  RegisterClass<ConversationSOGameEvent>();
  RegisterClass<ConversationSOGameEventListener>();
  RegisterClass<ConversationSOVariable>();
  RegisterClass<DialogeManagerAntiguo>();
  RegisterClass<DialogoCinematica>();
  RegisterClass<DialogoNpcPueblo1>();
  RegisterClass<DialogueManager>();
  RegisterClass<DialogueTrigger>();
  RegisterClass<DialogueUI>();
  RegisterClass<NpcAndar>();
  RegisterClass<NpcRun>();
  RegisterClass<NpcRun1>();
  RegisterClass<PatrolNPC>();
  RegisterClass<Sueño>();
  RegisterClass<Tutorial>();
  RegisterClass<TypewriterBox>();
}

}  // namespace game
