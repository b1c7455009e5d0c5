#pragma once

#include "engine/core/Component.h"

namespace game {

// A villager's speech bubble: shown for 5 s when anything walks into the area; once the
// visitor walks out, a runner sets off and the area fires no more.
class DialogoNpcPueblo1 : public engine::Component {
  ENGINE_CLASS(DialogoNpcPueblo1, engine::Component)

 public:
  engine::Ref<engine::GameObject> _bocadillo;
  engine::Ref<engine::GameObject> _npcRun;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
