#pragma once

#include <string>

#include "engine/anim/StateHook.h"
#include "engine/core/GameObject.h"

namespace game {

// On an enemy's attack state: its hit box is on only while the blow lands, between the
// normalized times `from` and `to` of the state's clip (of each loop, for a looping clip), and
// off before, after, and whenever the state is left.
class EnemyAttackWindow : public engine::StateHook {
  ENGINE_CLASS(EnemyAttackWindow, engine::StateHook)

 public:
  std::string hitBox;  // path of the hit box object under the animator's object
  float from = 0;
  float to = 1;

  void OnStateCreated(engine::Animator& animator) override;
  void OnStateEnter(engine::Animator& animator) override;
  void OnStateUpdate(engine::Animator& animator) override;
  void OnStateExit(engine::Animator& animator) override;

 private:
  void Show(bool active) const;
  engine::Ref<engine::GameObject> box_;
};

}  // namespace game
