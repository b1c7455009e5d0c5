#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"
#include "game/player/BotonPress.h"

namespace game {

// A captive villager: while the player stands by, the attack button gives way to the interact
// button; holding it frees the villager, who cheers and runs off in a random direction and is
// gone 4 s later.
class NpcRun : public engine::Component {
  ENGINE_CLASS(NpcRun, engine::Component)

 public:
  float _speed = 3;
  int _direccion = 1;
  bool _liberar = false;
  engine::Ref<engine::PhysicsBody> _rigidbody;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::GameObject> _emoji;
  engine::Ref<BotonPress> _scriptBotonPress;
  engine::Ref<engine::GameObject> _botonInteract, _botonAttack;
  engine::Ref<engine::GameObject> _interrogacion;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  engine::Sequence Wait();

  bool playerNear_ = false;
};

}  // namespace game
