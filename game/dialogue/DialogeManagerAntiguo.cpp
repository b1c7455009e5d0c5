/*
 * Area callbacks open and close the inherited typewriter box, while the frame step alone reads the
 * key. OnTriggerStay links the two through _pasarDeTexto.
 */
#include "game/dialogue/DialogeManagerAntiguo.h"

#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/common/Shared.h"

namespace game {

void DialogeManagerAntiguo::Describe(engine::ClassBuilder<DialogeManagerAntiguo>& c) {
  c.Field("_pasarDeTexto", &DialogeManagerAntiguo::_pasarDeTexto);
}

void DialogeManagerAntiguo::OnFrame() {
  // The label equals the active sentence only once typing is done, so Return pressed in mid-line
  // does nothing.
  if (_pasarDeTexto && engine::Input::GetKeyDown(engine::Key::Return) && Label() == activeSentence)
    DisplayNextSentence();
}

void DialogeManagerAntiguo::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(dialogoPanel, true);
  StartDialogo();
}

void DialogeManagerAntiguo::OnTriggerStay(engine::Collider& other) {
  if (IsPlayer(other.Owner())) _pasarDeTexto = true;
}

void DialogeManagerAntiguo::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other.Owner())) return;
  SetActive(dialogoPanel, false);
  // A line cut off in mid-typing must not go on writing to the closed box.
  StopAllSequences();
}

}  // namespace game
