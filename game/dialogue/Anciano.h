#pragma once

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A waiting figure of the village: faces the player until told to walk, then walks (facing
// right) to its point and waits again.
class Anciano : public engine::Component {
  ENGINE_CLASS(Anciano, engine::Component)

 public:
  engine::Ref<engine::GameObject> puntoDeMovimiento;
  float speed = 0;
  float distanciaMinima = 0.1f;
  bool moverse = false;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::SpriteRenderer> _spriteR;

  void Mover() { moverse = true; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
