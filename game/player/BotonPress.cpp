/*
 * Pointer down sets one flag and pointer up clears it, so readers can poll the hold at any time.
 */
#include "game/player/BotonPress.h"

#include "engine/core/ClassBuilder.h"

namespace game {

void BotonPress::OnPointerDown(const engine::PointerEvent&) { _bottonPressed = true; }
void BotonPress::OnPointerUp(const engine::PointerEvent&) { _bottonPressed = false; }

void BotonPress::Describe(engine::ClassBuilder<BotonPress>& c) {
  c.State("_bottonPressed", &BotonPress::_bottonPressed);
}

}  // namespace game
