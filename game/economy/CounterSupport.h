#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class UIText;
}

// What the currency and consumable counters share.
namespace game {

// Shows an amount as plain decimal digits: a minus sign when negative, no separators.
void ShowAmount(const engine::Ref<engine::UIText>& label, int amount);

// A change that finds no counter of its kind in charge (no heads-up display has started in
// this scene) is a scene problem, not a reason to lose track silently: one error line.
void ReportNoCounter(std::string_view counterClass, std::string_view operation, int amount);

// The counter in charge of its kind, or nullptr after the error line above.
template <class Counter>
Counter* CounterInCharge(std::string_view operation, int amount) {
  if (Counter* counter = Counter::instance.Get()) return counter;
  ReportNoCounter(Counter::kClassName, operation, amount);
  return nullptr;
}

// Makes `candidate` the one in charge unless a live counter of its kind already is.
template <class Counter>
void TakeChargeIfFree(Counter& candidate) {
  if (!Counter::instance) Counter::instance = &candidate;
}

}  // namespace game
