#pragma once

#include "engine/core/Component.h"

namespace game {

// A plain end-of-level trigger: 0.1 s after the player touches it, the scene
// `numeroDeEscena` loads. "NumEscena" stays as it is, so the menu's play resumes the level
// that was left; the level's checkpoint is cleared.
class FINlevel1 : public engine::Component {
  ENGINE_CLASS(FINlevel1, engine::Component)

 public:
  int numeroDeEscena = 0;

  void CambioDeEscena();

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
