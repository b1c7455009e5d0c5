#include "game/player/BotonPress2.h"

#include <utility>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"

namespace game {

void BotonPress2::OnPointerDown(const engine::PointerEvent&) {
  if (_buttonPressed2) return;
  _buttonPressed2 = true;
  engine::Log::Info("Botón presionado");
  StartSequence(ResetButtonPressed());
}

void BotonPress2::OnPointerUp(const engine::PointerEvent&) { _buttonPressed2 = false; }

engine::Sequence BotonPress2::ResetButtonPressed() {
  // Presses arrive with the input, before the per-frame hooks, and sequences resume after
  // them. Resuming at the first sequence step after the press lets exactly one frame of hooks
  // see it; waiting for the next frame's step would let two frames see it, and one tap would
  // give a jump and at once a double jump.
  bool firstCheck = true;
  co_await engine::Until([&firstCheck] { return !std::exchange(firstCheck, false); });
  _buttonPressed2 = false;
}

void BotonPress2::Describe(engine::ClassBuilder<BotonPress2>& c) {
  c.State("_buttonPressed2", &BotonPress2::_buttonPressed2)
      .Sequence("ResetButtonPressed", &BotonPress2::ResetButtonPressed);
}

}  // namespace game
