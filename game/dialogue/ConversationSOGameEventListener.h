#pragma once

#include "engine/core/Component.h"
#include "game/dialogue/ConversationSOEvent.h"
#include "game/dialogue/ConversationSOGameEvent.h"

namespace game {

// Registers with one conversation event while enabled and passes every conversation raised on
// it to its response.
class ConversationSOGameEventListener : public engine::Component {
  ENGINE_CLASS(ConversationSOGameEventListener, engine::Component)

 public:
  ConversationSOGameEvent* Event = nullptr;
  ConversationSOEvent Response;

  void OnEventRaised(ConversationSO* conversation) { Response.Invoke(conversation); }

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace game
