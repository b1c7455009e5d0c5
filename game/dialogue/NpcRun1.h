#pragma once

#include "engine/core/Component.h"

namespace game {

// A villager running one way, gone after 20 s.
class NpcRun1 : public engine::Component {
  ENGINE_CLASS(NpcRun1, engine::Component)

 public:
  int _direccion = 1;
  float _speed = 0;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
