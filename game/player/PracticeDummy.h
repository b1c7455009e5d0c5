#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A training target tagged "Enemy": takes the sword's and the axes' hits, counts them in the
// log, flinches with a thud (the AudioSource on its object, when it has one), and never breaks.
class PracticeDummy : public engine::Component {
  ENGINE_CLASS(PracticeDummy, engine::Component)
 public:
  int hits = 0;
  int damageTaken = 0;

  void AddDamage(int amount);
  void OnCreated() override;
  engine::Sequence Flinch();

 private:
  engine::Ref<engine::SpriteRenderer> renderer_;
  engine::Ref<engine::AudioSource> thud_;
};

}  // namespace game
