#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

class DialogueTrigger;
class NpcAndar;

// A trigger area that, the first time the player enters it, shows an exclamation mark over a
// waiting figure, sets the figure walking, starts a conversation and removes itself (9 s in all).
class CinematicCastillo1 : public engine::Component {
  ENGINE_CLASS(CinematicCastillo1, engine::Component)
 public:
  engine::Ref<engine::GameObject> _exclam;
  engine::Ref<NpcAndar> _scriptAndar;
  engine::Ref<DialogueTrigger> _dialogo;
  engine::Ref<engine::Animator> _anim;
  bool _BosAct = false;

  void CheckData(engine::DataCheck& check) const;

  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence Andar();
};

}  // namespace game
