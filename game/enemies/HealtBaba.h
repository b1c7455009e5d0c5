#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

// The slimes' life: whole hit points, the red flash, "MuerteBaba" at death, the delayed
// drop and removal 2 s later. No knock-back, and no stored flag: a slime comes back every
// time its level is loaded.
class HealtBaba : public engine::Component {
  ENGINE_CLASS(HealtBaba, engine::Component)

 public:
  int totalhealth = 0;                            // life at the start
  int health = 0;                                 // life left; set from totalhealth before the first frame
  engine::Ref<engine::SpriteRenderer> _renderer;  // found on the same object when created
  engine::Ref<engine::Animator> _animator;        // found on the same object when created
  const engine::ObjectTemplate* ItemsDrop = nullptr;
  float ItemDelay = 0;

  void AddDamage(int amount);
  void UpdateState(const std::string& state);
  engine::Sequence VisualFeedback();
  engine::Sequence GetDropItem();

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  bool dead_ = false;
};

}  // namespace game
