#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/common/SavedProgress.h"

namespace game {

// The opening zone: hides the on-screen controls while the player stands in it, and once the
// player has walked out, remembers it so that the zone is gone at every later start.
class InicioBotonesOff : public engine::Component {
  ENGINE_CLASS(InicioBotonesOff, engine::Component)
 public:
  engine::Ref<engine::GameObject> _boton1;
  engine::Ref<engine::GameObject> _boton2;
  engine::Ref<engine::GameObject> _joystick;
  static constexpr std::string_view inicioJuegoKey = SavedProgress::kInicioBotonesOff;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
