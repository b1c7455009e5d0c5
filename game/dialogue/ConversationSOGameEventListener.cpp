/*
 * Joins and leaves the event as the component is enabled and disabled; without an Event, neither
 * does anything.
 */
#include "game/dialogue/ConversationSOGameEventListener.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void ConversationSOGameEventListener::Describe(engine::ClassBuilder<ConversationSOGameEventListener>& c) {
  c.Field("Event", &ConversationSOGameEventListener::Event)
      .Field("Response", &ConversationSOGameEventListener::Response);
}

void ConversationSOGameEventListener::OnEnabled() {
  if (Event) Event->RegisterListener(this);
}

void ConversationSOGameEventListener::OnDisabled() {
  // Leaves whichever event the field names now, so Event must not change while enabled.
  if (Event) Event->UnregisterListener(this);
}

}  // namespace game
