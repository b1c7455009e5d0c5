#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// A label of a level that shows the stored lives as a plain number.
class BUGVIDASESCENAS : public engine::Component {
  ENGINE_CLASS(BUGVIDASESCENAS, engine::Component)

 public:
  int vidassss = 0;
  engine::Ref<engine::UIText> _text;  // the label on its own object

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
