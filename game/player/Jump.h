#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "game/common/Shared.h"

namespace game {

class BotonPress2;
class PlayerSounds;

// Turns a tap of the on-screen jump button into a ground jump or the one double jump of an
// airborne period, with its own ground test and forces.
class Jump : public engine::Component {
  ENGINE_CLASS(Jump, engine::Component)
 public:
  float doubleJumpForce = 8;
  float jumpForce = 10;
  float _gcheck = 0.2f;
  engine::Ref<engine::GameObject> groundCheck;
  engine::LayerMask groundLayer;
  engine::Ref<engine::ParticleEffect> _particulasPolvo;
  engine::Ref<BotonPress2> bottonScriptJump;
  bool isGrounded = false;
  bool doubleJumpAvailable = false;
  engine::Ref<engine::PhysicsBody> rb;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Jump1(float force);

  MortalRef vitals_;
  engine::Ref<PlayerSounds> sounds_;
};

}  // namespace game
