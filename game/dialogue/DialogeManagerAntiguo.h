#pragma once

#include "game/dialogue/TypewriterBox.h"

namespace game {

// A typewriter box that opens when the player walks into its area, moves to the next line on
// Return once a line stands whole, and closes when the player walks out (walking in again
// starts over).
class DialogeManagerAntiguo : public TypewriterBox {
  ENGINE_CLASS(DialogeManagerAntiguo, TypewriterBox)

 public:
  bool _pasarDeTexto = false;  // the player has stood in the area: Return advances

  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
