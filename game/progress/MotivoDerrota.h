#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIGraphic.h"

namespace game {

// The game-over panel's line that says how the player died: a fall out of the level, a fatal
// hit or drowning each read differently. Set each time the panel shows.
class MotivoDerrota : public engine::Component {
  ENGINE_CLASS(MotivoDerrota, engine::Component)

 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::UIText> _texto;
  std::string textoCaida = "Has caído";
  std::string textoGolpe = "Te han derrotado";
  std::string textoAhogado = "Te has ahogado";

  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace game
