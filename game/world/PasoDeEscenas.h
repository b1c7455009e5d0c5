#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

// A level exit. The player's touch clears the level's checkpoint and its coin, gem and chest
// flags and plays the exit transition (the Animator of the object named
// "TransicionEsbirroEscena", trigger "Salida"); the transition's animation event or a button
// then calls one of the public operations, which store the destination under "NumEscena" and
// load it. Without the transition object the exit leaves for `_escena` at once.
class PasoDeEscenas : public engine::Component {
  ENGINE_CLASS(PasoDeEscenas, engine::Component)

 public:
  int _escena = 0;  // build index of the destination
  int _delay = 0;   // whole seconds that Wait pauses
  engine::Ref<engine::Animator> _anim;

  void CambiarAEscenaX();
  void CambiarAEscena2();
  void CambiarAEscena3();
  void CambiarAEscena4();
  void CambiarAEscena5();
  engine::Sequence Wait();

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
