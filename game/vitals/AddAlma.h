#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

// A soul orb: when the player touches it, it rises on its tether, and after a while it comes
// back to rest where it started.
class AddAlma : public engine::Component {
  ENGINE_CLASS(AddAlma, engine::Component)
 public:
  engine::Ref<engine::DistanceJoint> _join;
  engine::Ref<engine::PhysicsBody> _rb;
  engine::Vec2 _posocionOriginal;
  float _tiempo = 0;
  engine::Ref<engine::GameObject> _audio1;
  engine::Ref<engine::GameObject> _audio2;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence WaitSecond();
};

}  // namespace game
