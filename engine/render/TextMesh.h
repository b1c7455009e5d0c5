#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayer.h"

namespace engine {

// Text in the world (signs, floating labels). Showing and hiding it is enabling and disabling
// the component.
class TextMesh : public Component {
 public:
  ENGINE_CLASS(TextMesh, Component)

  std::string text;
  float size = 0.5f;  // line height in world units
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  SortingLayer sortingLayer;
  int sortingOrder = 0;

  void SetText(std::string value) { text = std::move(value); }
  void Show() { SetEnabled(true); }
  void Hide() { SetEnabled(false); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int renderSlot_ = -1;
};

}  // namespace engine
