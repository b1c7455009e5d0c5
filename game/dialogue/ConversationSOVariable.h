#pragma once

#include "engine/scene/DataAsset.h"
#include "game/dialogue/ConversationSO.h"

namespace game {

// A variable data asset holding one conversation, shared by whoever refers to it.
class ConversationSOVariable : public engine::DataAsset {
  ENGINE_CLASS(ConversationSOVariable, engine::DataAsset)

 public:
  ConversationSO* Value = nullptr;

  void SetValue(ConversationSO* value) { Value = value; }
};

// Either a constant conversation or a shared ConversationSOVariable.
struct ConversationSOReference {
  bool UseConstant = true;
  ConversationSO* ConstantValue = nullptr;
  ConversationSOVariable* Variable = nullptr;

  ConversationSOReference() = default;
  explicit ConversationSOReference(ConversationSO* value) : ConstantValue(value) {}

  ConversationSO* Get() const { return UseConstant ? ConstantValue : (Variable ? Variable->Value : nullptr); }
};

}  // namespace game
