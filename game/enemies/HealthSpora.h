#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The spore plant's life: whole hit points and the red flash. At death it marks the plant
// defeated in the store under its own name, switches off the plant's firing object, plays
// "DeadEnemy" and then its farewell ("AdiosEspora"), and the plant is gone 3 s later. It
// drops nothing.
class HealthSpora : public engine::Component {
  ENGINE_CLASS(HealthSpora, engine::Component)

 public:
  int totalhealth = 0;                             // life at the start
  int health = 0;                                  // life left; set from totalhealth before the first frame
  engine::Ref<engine::SpriteRenderer> _renderer;   // found on the same object when created
  engine::Ref<engine::Animator> _animator;         // found on the same object when created
  engine::Ref<engine::GameObject> InicioDisparo1;  // made inactive at death

  void AddDamage(int amount);
  void UpdateState(const std::string& state);
  engine::Sequence VisualFeedback();

  void CheckData(engine::DataCheck& check) const;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  bool dead_ = false;
};

}  // namespace game
