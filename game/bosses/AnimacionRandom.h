#pragma once

#include <string>

#include "engine/anim/StateHook.h"
#include "engine/core/Names.h"
#include "engine/core/Object.h"

namespace game {

class MiniBoss;

// A state hook on the mini-boss's attack state: on each entry it picks one of `_stateCount`
// attack variants at random, sets the integer parameter `_numerodeAnimacion` to it (the
// controller's transitions on that number choose the variant's animation) and plays the
// variant's sound (`_Audio0`, `_Audio1` or `_Audio2` of the first MiniBoss of the scene).
class AnimacionRandom : public engine::StateHook {
  ENGINE_CLASS(AnimacionRandom, engine::StateHook)
 public:
  std::string _numerodeAnimacion;
  int _stateCount = 0;
  int _predictAnimacion = 0;
  engine::Ref<MiniBoss> _ScriptParaSonido;

  void OnStateCreated(engine::Animator& animator) override;
  void OnStateEnter(engine::Animator& animator) override;

 private:
  engine::NameId parameter_ = engine::kNoName;
};

}  // namespace game
