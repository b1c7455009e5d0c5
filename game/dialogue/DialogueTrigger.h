#pragma once

#include "engine/core/Component.h"
#include "game/dialogue/ConversationSO.h"
#include "game/dialogue/ConversationSOGameEvent.h"
#include "game/shell/CargarDatos.h"

namespace game {

// A trigger area where a conversation starts: when the player walks in, shows the dialogue
// panel and requests the conversation in the player's language (language 0: `conversation`,
// 1: `conversationEspañol`). The area is gone once the player walks out again, so it speaks
// at most once; cinematics and the wake-up intro call ActivarDialogo instead.
class DialogueTrigger : public engine::Component {
  ENGINE_CLASS(DialogueTrigger, engine::Component)

 public:
  ConversationSO* conversation = nullptr;
  ConversationSO* conversationEspañol = nullptr;
  engine::Ref<engine::GameObject> PanelUI;
  engine::Ref<CargarDatos> ScriptCargarDatos;
  ConversationSOGameEvent* conversationRequestEvent = nullptr;

  // Raises the request with the conversation of the current language.
  void TriggerConversation();
  // Shows the panel, then TriggerConversation: a conversation without the player walking in.
  void ActivarDialogo();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
