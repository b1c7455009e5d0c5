#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

// A waiting figure (the castle's): faces the player until told to walk, walks to its point and
// waits again; can be swapped for the boss it turns out to be.
class NpcAndar : public engine::Component {
  ENGINE_CLASS(NpcAndar, engine::Component)

 public:
  engine::Ref<engine::GameObject> puntoDeMovimiento;
  float speed = 0;
  float distanciaMinima = 0.1f;
  bool moverse = false;
  engine::Ref<engine::GameObject> boss2;
  engine::Ref<engine::GameObject> _musica2;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> target;

  void Mover();
  void CombateOn();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
