#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "game/enemies/EnemyBehaviour.h"

namespace game {

// What the two platform walkers share: walking by the body's horizontal velocity, a floor
// probe in front of the feet each physics step, and turning round at the platform's edge or
// when the body collider touches a wall.
class GroundPatrol : public EnemyBehaviour {
  ENGINE_CLASS(GroundPatrol, EnemyBehaviour)

 public:
  bool mustPatrol = false;  // the patrol step runs each frame
  engine::Ref<engine::PhysicsBody> _rb;
  float WalkSpeed = 0;                             // signed: its sign is the walking direction, negated at every turn
  engine::Ref<engine::GameObject> groundCheckPos;  // child marker in front of the feet
  engine::LayerMask groundLayer;                   // floors and walls
  engine::Ref<engine::CapsuleCollider> _bodyCollider;  // tested against groundLayer for walls
  engine::Ref<engine::Animator> _anim;                 // found on the same object when created
  bool mustTurn = false;                               // the last floor probe found no floor

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 protected:
  // direction: +1 walks along WalkSpeed's sign, -1 against it.
  void Patrol(float direction, engine::NameId walkingState);
  void Flip();
  void PlayState(engine::NameId state);
  virtual void PatrolStep() = 0;
};

}  // namespace game
