#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "game/dialogue/DialogueTrigger.h"

namespace game {

// The wake-up intro of a new game, on the object "Dormir" under the sleeping hero: the intro
// camera shows the scene, the hero sleeps, a conversation starts and the joystick tutorial
// shows; the wake-up button gets the hero up and marks the intro as seen (the key is the
// object's name), so it never plays again.
class Sueño : public engine::Component {
  ENGINE_CLASS(Sueño, engine::Component)

 public:
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> _tutorialjoystick;
  engine::Ref<engine::GameObject> _camara;
  engine::Ref<engine::GameObject> _ColliderTutorial;
  engine::Ref<DialogueTrigger> _scriptDialogueTrigger;
  int _destruir = 0;

  // Bound to the wake-up button. The joystick tutorial, once dismissed, stays hidden even if
  // the intro has not reached it yet.
  void BotonDespertar();

  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  engine::Sequence Despierta();

  bool seen_ = false;   // the intro was seen on an earlier run: this object is going
  bool awake_ = false;  // the wake-up button was pressed
};

}  // namespace game
