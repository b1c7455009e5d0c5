/*
 * Offers free functions for handling a pickup's parts: FindParts fills the refs from the object's
 * own components, and the other helpers act on a ref only if it resolves, so a pickup may lack a
 * part.
 */
#pragma once

// What the coin, gem and axe pickups share.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/Shared.h"

namespace game::pickup {

inline constexpr float kRemoveAfter = 2;  // seconds for the sound and the sparkle to finish

// Works for component types that have SetEnabled(bool).
template <class T>
void Switch(const engine::Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->SetEnabled(on);
}

inline void Sparkle(const engine::Ref<engine::ParticleEffect>& particles) {
  if (engine::ParticleEffect* p = particles.Get()) p->Play();
}

inline void StopSimulating(const engine::Ref<engine::PhysicsBody>& body) {
  if (engine::PhysicsBody* b = body.Get()) b->SetSimulated(false);
}

// Here Pickup is a template parameter, not the class of that name; the type must expose _audio,
// _renderer, _collider and _RB to this function.
template <class Pickup>
void FindParts(Pickup& pickup) {
  pickup._audio = pickup.template GetComponent<engine::AudioSource>();
  pickup._renderer = pickup.template GetComponent<engine::SpriteRenderer>();
  pickup._collider = pickup.template GetComponent<engine::Collider>();
  pickup._RB = pickup.template GetComponent<engine::PhysicsBody>();
}

}  // namespace game::pickup
