#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/common/Shared.h"

namespace game {

class ScoreManagerHachas;

// A keyboard-only controller for the player character: walk, jump, double jump, one attack
// button and an upward axe throw; no joystick, water, touch buttons or combo chain.
class PlayerController : public engine::Component {
  ENGINE_CLASS(PlayerController, engine::Component)
 public:
  float longIdleTime = 5;
  float speed = 2.5f;
  float jumpForce = 2.5f;
  float dobleJump = 4;
  float Lanzar = 4;
  const engine::ObjectTemplate* PrefapHacha = nullptr;
  engine::Ref<engine::GameObject> groundCheck;
  engine::LayerMask groundLayer;
  float groundCheckRadius = 0;
  engine::Ref<engine::PhysicsBody> _rigidbody;
  engine::Ref<engine::Animator> _animator;
  float _longIdleTimer = 0;
  engine::Vec2 _movement;
  bool _facingRight = true;
  bool _isGrounded = false;
  bool _dobleSalto = false;
  bool _isAttacking = false;
  engine::Ref<ScoreManagerHachas> scorehachas;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void Flip();
  void LanzarHachaDrch();
  void LanzarHachaIzq();

  MortalRef vitals_;
};

}  // namespace game
