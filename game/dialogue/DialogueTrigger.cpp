/*
 * Turns the player's entry into a conversation request. ActivarDialogo shows the panel,
 * TriggerConversation picks the asset by language, and the request event carries it to the
 * registered listeners, so this class needs no reference to the dialogue manager.
 */
#include "game/dialogue/DialogueTrigger.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void DialogueTrigger::Describe(engine::ClassBuilder<DialogueTrigger>& c) {
  c.Field("conversation", &DialogueTrigger::conversation)
      .Field("conversationEspañol", &DialogueTrigger::conversationEspañol)
      .Field("PanelUI", &DialogueTrigger::PanelUI)
      .Field("ScriptCargarDatos", &DialogueTrigger::ScriptCargarDatos)
      .Field("conversationRequestEvent", &DialogueTrigger::conversationRequestEvent)
      .Method<&DialogueTrigger::TriggerConversation>("TriggerConversation")
      .Method<&DialogueTrigger::ActivarDialogo>("ActivarDialogo");
}

void DialogueTrigger::TriggerConversation() {
  const CargarDatos* languages = ScriptCargarDatos.Get();
  if (!languages) {
    engine::Log::Error("DialogueTrigger: " + Owner().Path() + ": no ScriptCargarDatos to read the language from");
    return;
  }
  ConversationSO* chosen = nullptr;
  if (languages->_idioma == 1) chosen = conversationEspañol;
  else if (languages->_idioma == 0) chosen = conversation;
  else return;
  if (!chosen || !conversationRequestEvent) {
    // Names one missing field, the conversation first: with _idioma 1 and neither set, the log
    // says conversationEspañol.
    engine::Log::Error("DialogueTrigger: " + Owner().Path() + ": no " +
                       (chosen                    ? std::string("conversationRequestEvent")
                        : languages->_idioma == 1 ? std::string("conversationEspañol")
                                                  : std::string("conversation")));
    return;
  }
  conversationRequestEvent->Raise(chosen);
}

void DialogueTrigger::ActivarDialogo() {
  // Raise calls its listeners before it returns, so the panel has to be active beforehand.
  SetActive(PanelUI, true);
  TriggerConversation();
}

void DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other.Owner())) ActivarDialogo();
}

void DialogueTrigger::OnTriggerExit(engine::Collider& other) {
  // Removes the whole owning object, not just the component. A conversation under way goes on,
  // since the manager reads its sentences from the asset.
  if (IsPlayer(other.Owner())) GetScene().Destroy(&Owner());
}

}  // namespace game
