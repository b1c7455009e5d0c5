/*
 * Writes counter amounts into a label and logs changes that found no counter in charge.
 */
#include "game/economy/CounterSupport.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UIGraphic.h"

namespace game {

void ShowAmount(const engine::Ref<engine::UIText>& label, int amount) {
  if (engine::UIText* text = label.Get()) text->SetText(std::to_string(amount));
}

void ReportNoCounter(std::string_view counterClass, std::string_view operation, int amount) {
  // The operation "ChangeScoreGemas" with amount 1 gives a line that begins "ChangeScoreGemas(1)
  // ignored".
  engine::Log::Error(std::string(operation) + "(" + std::to_string(amount) + ") ignored: no " +
                     std::string(counterClass) + " has started in this scene");
}

}  // namespace game
