#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class MiniBoss;

// The ambush: holds the mini-boss frozen (static body, capsule off) until the player comes
// within `distance`; then drops it into the world, shows the exclamation mark for 1 s and
// removes the wall 3 s later. The fight starts when the player touches its trigger area, or
// when an animation event calls `EmpezarCombate`: the mini-boss behaviour, its hurt area and
// the arena's camera bounds are switched on and this component switched off.
class PreCombat : public engine::Component {
  ENGINE_CLASS(PreCombat, engine::Component)
 public:
  float range = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::CapsuleCollider> _capsula;
  engine::Ref<engine::PhysicsBody> _rbSbirro;
  engine::Ref<engine::SpriteRenderer> _render;
  engine::Ref<engine::GameObject> _hurtCollider;
  engine::Ref<engine::GameObject> target;
  float distance = 0;
  engine::Ref<MiniBoss> _activarScript;
  engine::Ref<PreCombat> _desactivarScript;
  engine::Ref<engine::GameObject> _exclamación;
  engine::Ref<engine::GameObject> _botones;
  engine::Ref<engine::GameObject> _muroParaPlayer;
  engine::Ref<engine::GameObject> _activarCamaraConfiner;

  void EmpezarCombate();

  void CheckData(engine::DataCheck& check) const;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence WaitSecond2();

 private:
  void WakeUp();

  bool awake_ = false;
};

}  // namespace game
