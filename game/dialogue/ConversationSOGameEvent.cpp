#include "game/dialogue/ConversationSOGameEvent.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "game/dialogue/ConversationSOGameEventListener.h"

namespace game {

void ConversationSOGameEvent::Describe(engine::ClassBuilder<ConversationSOGameEvent>& c) {
  c.Method<&ConversationSOGameEvent::Raise>("Raise");
}

void ConversationSOGameEvent::Raise(ConversationSO* conversation) {
  // The listeners as they are now, copied to the end of the raising list: a response may switch
  // listeners on or off, and a raise inside a response copies its own after this one's.
  const size_t from = raising_.size();
  raising_.insert(raising_.end(), listeners_.begin(), listeners_.end());
  const size_t to = raising_.size();
  for (size_t i = from; i < to; ++i)
    if (ConversationSOGameEventListener* listener = raising_[i].Get()) listener->OnEventRaised(conversation);
  raising_.resize(from);
}

// Listeners register as their scene starts: the raising list takes its room then, not with the
// first conversation in play.
void ConversationSOGameEvent::RegisterListener(ConversationSOGameEventListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.emplace_back(listener);
  raising_.reserve(listeners_.capacity());
}

void ConversationSOGameEvent::UnregisterListener(ConversationSOGameEventListener* listener) {
  // Handles of destroyed listeners go too: the asset outlives every scene.
  std::erase_if(listeners_, [listener](const auto& l) { return l.Get() == nullptr || l.Get() == listener; });
}

}  // namespace game
