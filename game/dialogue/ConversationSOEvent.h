#pragma once

#include "engine/scene/EventHook.h"
#include "game/dialogue/ConversationSO.h"

namespace game {

// A designer-bound list of actions that receives a conversation: each action without an
// argument of its own is called with it (DialogueManager.StartConversation, say).
class ConversationSOEvent : public engine::EventHook {
 public:
  void Invoke(ConversationSO* conversation) const { EventHook::Invoke(engine::Value::Asset(conversation)); }
};

}  // namespace game

template <>
struct engine::FieldCodec<game::ConversationSOEvent> : engine::FieldCodec<engine::EventHook> {
  static void Read(const Json& j, game::ConversationSOEvent& out, LoadContext& ctx) {
    FieldCodec<EventHook>::Read(j, out, ctx);
  }
};
