#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace ui_test {

// Counts the pointer events and hook calls that reach it.
class UiProbe : public engine::Component {
 public:
  ENGINE_CLASS(UiProbe, engine::Component)

  int downs = 0, ups = 0, clicks = 0, buttonClicks = 0;
  std::vector<float> values;

  void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
  void OnPointerUp(const engine::PointerEvent&) override { ++ups; }
  void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
  void Clicked() { ++buttonClicks; }
  void Record(float v) { values.push_back(v); }
};

}  // namespace ui_test
