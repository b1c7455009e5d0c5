/*
 * Exposes the shared conversation to data, and SetValue by name for bound actions.
 */
#include "game/dialogue/ConversationSOVariable.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void ConversationSOVariable::Describe(engine::ClassBuilder<ConversationSOVariable>& c) {
  c.Field("Value", &ConversationSOVariable::Value).Method<&ConversationSOVariable::SetValue>("SetValue");
}

}  // namespace game
