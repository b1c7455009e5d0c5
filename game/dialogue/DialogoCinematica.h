#pragma once

#include "game/dialogue/TypewriterBox.h"

namespace game {

// A typewriter box for cinematics: opens (from the first line) whenever an actor tagged
// "Dialogo" walks into its area; its button moves on to the next line at any moment.
class DialogoCinematica : public TypewriterBox {
  ENGINE_CLASS(DialogoCinematica, TypewriterBox)

 public:
  void BotonPasarDialogo() { DisplayNextSentence(); }

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
