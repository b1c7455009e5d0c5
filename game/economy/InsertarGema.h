#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"

namespace game {

// A gem socket: when the player walks up, a panel offers to insert a gem; inserting one spends
// it, plays the socket's animation and sound, removes a floor piece and switches the socket's
// trigger off. Pairs of sockets open a portal once both hold a gem (they read _gema).
class InsertarGema : public engine::Component {
  ENGINE_CLASS(InsertarGema, engine::Component)

 public:
  engine::Ref<engine::GameObject> _panelUI;  // with its insert and close buttons
  engine::Ref<engine::GameObject> _luz;      // switched on by Luz, from an animation event
  engine::Ref<engine::GameObject> _suelo;    // the floor piece the gem removes
  bool _gema = false;
  static constexpr int _coste = 1;                // always one gem
  engine::Ref<engine::Animator> _animator;        // found on the same object when created
  engine::Ref<engine::AudioSource> _audio;        // the first among the socket and its children
  engine::Ref<engine::CircleCollider> _collider;  // its own trigger area

  void ActivarGema();
  void CerrarPanel();
  void Luz();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
