#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A townsperson who walks its waypoints in a loop, turning toward each.
class PatrolNPC : public engine::Component {
  ENGINE_CLASS(PatrolNPC, engine::Component)

 public:
  float speed = 0;
  std::vector<engine::Ref<engine::GameObject>> puntosDeMovimiento;
  float distanciaMinima = 0.1f;
  int siguentePunto = 0;
  engine::Ref<engine::SpriteRenderer> _spriteR;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Flip();
  engine::GameObject* Current() const;
};

}  // namespace game
