#pragma once

#include <vector>

#include "engine/scene/DataAsset.h"
#include "game/dialogue/ConversationSO.h"

namespace game {

class ConversationSOGameEventListener;

// An event data asset: raising it with a conversation hands that conversation, at once and
// in the order they registered, to every listener registered with it. Scenes use one as the
// conversation request: triggers raise it, the dialogue manager's listener receives it.
class ConversationSOGameEvent : public engine::DataAsset {
  ENGINE_CLASS(ConversationSOGameEvent, engine::DataAsset)

 public:
  void Raise(ConversationSO* conversation);
  void RegisterListener(ConversationSOGameEventListener* listener);
  void UnregisterListener(ConversationSOGameEventListener* listener);
  size_t ListenerCount() const { return listeners_.size(); }

 private:
  std::vector<engine::Ref<ConversationSOGameEventListener>> listeners_;
  std::vector<engine::Ref<ConversationSOGameEventListener>> raising_;  // those each raise under way calls
};

}  // namespace game
