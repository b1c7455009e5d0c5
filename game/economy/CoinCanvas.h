#pragma once

#include "engine/core/Component.h"

namespace game {

// Makes its object fly to the coin display (the object tagged "CanvasCOin") and stay on it.
class CoinCanvas : public engine::Component {
  ENGINE_CLASS(CoinCanvas, engine::Component)

 public:
  float _speed = 0;  // world units per second
  engine::Ref<engine::GameObject> _canvas;

  void OnCreated() override;
  void OnPhysicsStep() override;
};

}  // namespace game
