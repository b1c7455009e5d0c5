#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// A label of a level that shows the stored lives as "/2".
class VidasEnEscenas : public engine::Component {
  ENGINE_CLASS(VidasEnEscenas, engine::Component)

 public:
  engine::Ref<engine::UIText> _text;  // the label on its own object
  int _vidas = 0;

  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace game
