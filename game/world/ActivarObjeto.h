#pragma once

#include "engine/core/Component.h"

namespace game {

// A one-time switch: the player's entry shows `_activarObj` and hides `_desactivarObj` (each
// optional); leaving removes the switch.
class ActivarObjeto : public engine::Component {
  ENGINE_CLASS(ActivarObjeto, engine::Component)

 public:
  engine::Ref<engine::GameObject> _activarObj;
  engine::Ref<engine::GameObject> _desactivarObj;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
