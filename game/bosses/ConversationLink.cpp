#include "game/bosses/ConversationLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Names.h"

namespace game {
namespace {
const engine::NameId kActivarDialogo = engine::Intern("ActivarDialogo");
const engine::NameId kMover = engine::Intern("Mover");
const engine::NameId kTerminarDialogo = engine::Intern("TerminarDialogo");
}  // namespace

void StartConversation(engine::Component* dialogueTrigger) {
  if (dialogueTrigger) engine::InvokeMethod(*dialogueTrigger, kActivarDialogo, {});
}

void CutConversationShort(engine::Component* dialogueTrigger) {
  if (dialogueTrigger) engine::InvokeMethod(*dialogueTrigger, kTerminarDialogo, {});
}

void StartWalking(engine::Component* walker) {
  if (walker) engine::InvokeMethod(*walker, kMover, {});
}

}  // namespace game
