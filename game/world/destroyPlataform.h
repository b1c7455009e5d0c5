#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"

namespace game {

// A crumbling platform: anything that touches its trigger area makes it disappear 2 s later;
// the player's touch also plays its "idle" state.
class destroyPlataform : public engine::Component {
  ENGINE_CLASS(destroyPlataform, engine::Component)

 public:
  engine::Ref<engine::Animator> _animator;  // its own, found when created

  // Plays the animation state of that name (nothing for an empty name).
  void UpdateState(const std::string& state);

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;

  bool crumbling_ = false;
};

}  // namespace game
