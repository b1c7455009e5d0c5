#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Localization.h"
#include "engine/ui/LocalizedText.h"

namespace game {

// The game-over panel's line that says how the player died: a fall out of the level, a fatal
// hit or drowning each read differently, in the player's language. Set each time the panel
// shows.
class MotivoDerrota : public engine::Component {
  ENGINE_CLASS(MotivoDerrota, engine::Component)

 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::LocalizedText> _texto;
  engine::TextKey claveCaida;
  engine::TextKey claveGolpe;
  engine::TextKey claveAhogado;

  MotivoDerrota();
  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
