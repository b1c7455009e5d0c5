#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

// Plays its sound on every "AddDamage" its object (or a child's hit box) receives: the cry
// of a struck boss. It takes no health: that is the health component's part.
class SonidoDaño : public engine::Component {
  ENGINE_CLASS(SonidoDaño, engine::Component)
 public:
  engine::Ref<engine::AudioSource> _audio;

  void AddDamage(int amount);
  void CheckData(engine::DataCheck& check) const;
};

}  // namespace game
