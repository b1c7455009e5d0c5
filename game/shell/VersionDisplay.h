#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// Shows the game's version on a label: "Versión: 0.9.0".
class VersionDisplay : public engine::Component {
  ENGINE_CLASS(VersionDisplay, engine::Component)

 public:
  engine::Ref<engine::UIText> versionText;

  void OnFirstFrame() override;
};

}  // namespace game
