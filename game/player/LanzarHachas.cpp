/*
 * Reacts to a projectile's trigger contacts: a tagged target makes it hide, play its sound and
 * send damage, and a contact of either kind schedules its destruction.
 */
#include "game/player/LanzarHachas.h"

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"

namespace game {
namespace {
const engine::NameId kEnemy = engine::Intern("Enemy");
const engine::NameId kAddDamage = engine::Intern("AddDamage");
constexpr float kLifetimeAfterContact = 1;
}  // namespace

void LanzarHachas::OnFirstFrame() {
  _trailRenderer = GetComponent<engine::TrailRenderer>();
  _sprite = GetComponent<engine::SpriteRenderer>();
  _circleCollider = GetComponent<engine::CircleCollider>();
  if (lifetime > 0) GetScene().Destroy(&Owner(), lifetime);
}

void LanzarHachas::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(kEnemy)) {
    // Switched off at the first enemy so that the axe cannot strike another during the second it
    // still exists.
    if (_circleCollider) _circleCollider->SetEnabled(false);
    if (_sprite) _sprite->SetEnabled(false);
    if (_trailRenderer) _trailRenderer->SetEnabled(false);
    if (_audioSource) _audioSource->Play();
    // Sent by name and upwards, so the component that takes the damage may sit on a parent of the
    // object that was touched.
    other.Owner().SendMessageUpwards(kAddDamage, engine::Value(Damage));
  }
  // After a hit the hidden object lives on for a second, which leaves time for the sound.
  GetScene().Destroy(&Owner(), kLifetimeAfterContact);
}

void LanzarHachas::Describe(engine::ClassBuilder<LanzarHachas>& c) {
  c.Field("Damage", &LanzarHachas::Damage)
      .Field("lifetime", &LanzarHachas::lifetime)
      .Field("_sprite", &LanzarHachas::_sprite)
      .Field("_trailRenderer", &LanzarHachas::_trailRenderer)
      .Field("_audioSource", &LanzarHachas::_audioSource)
      .Field("_circleCollider", &LanzarHachas::_circleCollider);
}

}  // namespace game
