#pragma once

#include "engine/anim/StateHook.h"

// The state hooks that chain the sword combo: each consumes the attack press buffered on the
// player controller and fires the trigger of the next strike.
namespace game {

// On the player's idle states: a buffered press starts strike one.
class IdleBehaviour : public engine::StateHook {
  ENGINE_CLASS(IdleBehaviour, engine::StateHook)
 public:
  void OnStateUpdate(engine::Animator& animator) override;
};

// On strike one: a buffered press leads to strike two.
class TransitionOneBehaviour : public engine::StateHook {
  ENGINE_CLASS(TransitionOneBehaviour, engine::StateHook)
 public:
  void OnStateUpdate(engine::Animator& animator) override;
};

// On strike two: a buffered press leads to strike three.
class TransitionTwoBehaviour : public engine::StateHook {
  ENGINE_CLASS(TransitionTwoBehaviour, engine::StateHook)
 public:
  void OnStateUpdate(engine::Animator& animator) override;
};

}  // namespace game
