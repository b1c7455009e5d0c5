#include "game/dialogue/ConversationSOGameEvent.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "game/dialogue/ConversationSOGameEventListener.h"

namespace game {

void ConversationSOGameEvent::Describe(engine::ClassBuilder<ConversationSOGameEvent>& c) {
  c.Method("Raise", &ConversationSOGameEvent::Raise);
}

void ConversationSOGameEvent::Raise(ConversationSO* conversation) {
  // A copy: a response may switch listeners on or off.
  const auto listeners = listeners_;
  for (const auto& l : listeners)
    if (ConversationSOGameEventListener* listener = l.Get()) listener->OnEventRaised(conversation);
}

void ConversationSOGameEvent::RegisterListener(ConversationSOGameEventListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.emplace_back(listener);
}

void ConversationSOGameEvent::UnregisterListener(ConversationSOGameEventListener* listener) {
  // Handles of destroyed listeners go too: the asset outlives every scene.
  std::erase_if(listeners_, [listener](const auto& l) { return l.Get() == nullptr || l.Get() == listener; });
}

}  // namespace game
