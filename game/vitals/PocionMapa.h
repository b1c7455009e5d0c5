#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A consumable lying in the level: adds one to a slot of the consumables bar and is remembered
// as collected, so that it is gone from the level for good. `consumible` names the slot as the
// bar counts them: 1 the apple, 2 the lesser potion, 3 the greater potion; a potion lying in
// the level is the lesser potion, so it shows in the bar as the potion it looks like.
class PocionMapa : public engine::Component {
  ENGINE_CLASS(PocionMapa, engine::Component)
 public:
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> burstParticles;
  engine::Ref<engine::GameObject> _Hijo;
  engine::Ref<engine::AudioSource> _audio;
  engine::Ref<engine::PhysicsBody> _RB;
  int consumible = 1;

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
