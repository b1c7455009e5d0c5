#pragma once

#include <string>

#include "engine/anim/StateHook.h"

namespace game {

// Switches the sword's hit box on for the length of a strike state: a designer puts it on the
// strike states, naming the hit box object under the animated character.
class StrikeHitBox : public engine::StateHook {
  ENGINE_CLASS(StrikeHitBox, engine::StateHook)
 public:
  std::string hitBox;  // path under the animator's object
  void OnStateEnter(engine::Animator& animator) override;
  void OnStateExit(engine::Animator& animator) override;

 private:
  void Show(engine::Animator& animator, bool active) const;
};

}  // namespace game
