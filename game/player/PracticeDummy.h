#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A training target tagged "Enemy": takes the sword's and the axes' hits, counts them in the
// log and flinches, and never breaks.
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
};

}  // namespace game
