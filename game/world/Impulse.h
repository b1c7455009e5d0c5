#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A prop that jumps up once when it starts (an impulse of (0, 4)) and, at its first
// collision, stops animating and freezes where it is (its body becomes static).
class Impulse : public engine::Component {
  ENGINE_CLASS(Impulse, engine::Component)

 public:
  engine::Ref<engine::PhysicsBody> _MyRB;  // its own
  engine::Ref<engine::Animator> _anim;     // its own

  void OnFirstFrame() override;
  void OnCollisionBegin(const engine::Collision& collision) override;

 private:
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
