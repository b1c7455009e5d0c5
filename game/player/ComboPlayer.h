#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Joystick.h"
#include "game/common/Shared.h"
#include "game/player/PlayerSounds.h"

namespace game {

class ScoreManagerHachas;

// The player character's controller: keyboard and on-screen joystick input, sideways motion,
// ground and water tests, ground jump, double jump and swim strokes, facing, the animation
// parameters, the attack button of the combo and the axe throw.
class ComboPlayer : public engine::Component {
  ENGINE_CLASS(ComboPlayer, engine::Component)

 public:
  float horizontalMove = 0;
  engine::Ref<engine::Joystick> joystick;
  bool teclado = true;
  float longIdleTime = 5;
  float speed = 2.5f;
  float jumpForce = 2.5f;
  float dobleJump = 4;
  float Lanzar = 4;
  bool inputReceived = false;
  // The controller created last; the combo's state hooks reach the player through it.
  static inline engine::Ref<ComboPlayer> instance;
  engine::Ref<engine::GameObject> BottonLanzar;
  const engine::ObjectTemplate* PrefapHacha = nullptr;
  engine::Ref<engine::GameObject> groundCheck;
  engine::LayerMask groundLayer;
  engine::LayerMask WaterLayer;
  float groundCheckRadius = 0;
  engine::Ref<engine::ParticleEffect> _particulasPolvo;
  engine::Ref<engine::PhysicsBody> _rigidbody;
  engine::Ref<engine::Animator> _animator;
  float _longIdleTimer = 0;
  engine::Vec2 _movement;
  engine::Vec2 _movemenTest;
  bool _facingRight = true;
  bool _isGrounded = false;
  bool _isWater = false;
  bool _dobleSalto = false;
  bool _isAttacking = false;
  engine::Ref<ScoreManagerHachas> scorehachas;

  // Bound to on-screen buttons and animation events.
  void Jump();
  void PolvoCaida();
  void BotonDeataque();
  void BotonLanzarHachas();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void Flip();
  void SwimStroke();
  void PlayDust();
  void ShowThrowButton();
  void LanzarHachaDrch();
  void LanzarHachaIzq();
  int AxesInStock() const;

  MortalRef vitals_;
  engine::Ref<PlayerSounds> sounds_;
};

}  // namespace game
