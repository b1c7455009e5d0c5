#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"

namespace game {

class ComboPlayer;

// Pushes the player forward in its facing direction on every physics step while enabled.
class ImpulsePlayer : public engine::Component {
  ENGINE_CLASS(ImpulsePlayer, engine::Component)
 public:
  engine::Ref<engine::PhysicsBody> _MyRB;
  float _fuerzaX = 0;
  float _fuerzaY = 0;
  engine::Ref<ComboPlayer> _scriptCombo;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
