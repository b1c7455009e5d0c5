/*
 * Handles the touch for every kind of pickup: the base finds the common parts and guards against a
 * second take, while the derived class's Take supplies the reward. A derived OnCreated must call
 * this one.
 */
#include "game/economy/Pickup.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "game/common/Shared.h"

namespace game {

void Pickup::Describe(engine::ClassBuilder<Pickup>& c) {
  c.State("_audio", &Pickup::_audio)
      .State("_renderer", &Pickup::_renderer)
      .State("_collider", &Pickup::_collider)
      .Abstract();
}

void Pickup::OnCreated() {
  _audio = GetComponent<engine::AudioSource>();
  _renderer = GetComponent<engine::SpriteRenderer>();
  _collider = GetComponent<engine::Collider>();
}

void Pickup::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || !IsLivePlayer(other.Owner())) return;
  // Set before Take, so a further trigger event cannot give the reward again during the delay
  // before destruction.
  taken_ = true;
  Take(other.Owner());
  // The sound is started by enabling its source, not by a Play call.
  if (engine::AudioSource* audio = _audio.Get()) audio->SetEnabled(true);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
  GetScene().Destroy(&Owner(), kRemainsSeconds);
}

void Pickup::StopSimulating(const engine::Ref<engine::PhysicsBody>& body) {
  if (engine::PhysicsBody* b = body.Get()) b->SetSimulated(false);
}

}  // namespace game
