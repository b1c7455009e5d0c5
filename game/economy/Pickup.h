#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// What every pickup lying in a level shares: the live player touching it takes it, once (two
// colliders of the player entering in one step take it once); then its sound plays, its
// collider and renderer switch off, and the object goes when the sound and any burst have
// played out.
class Pickup : public engine::Component {
  ENGINE_CLASS(Pickup, engine::Component)

 public:
  // Found on the same object when it is created.
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;

  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) final;

 protected:
  static constexpr float kRemainsSeconds = 2;

  // What taking it gives the player, and what else of it goes (a body, a child, a flag).
  virtual void Take(engine::GameObject& player) = 0;
  static void StopSimulating(const engine::Ref<engine::PhysicsBody>& body);

 private:
  bool taken_ = false;
};

}  // namespace game
