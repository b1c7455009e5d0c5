#pragma once

#include "engine/core/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/common/Shared.h"
#include "game/player/GroundMotion.h"

namespace game {

class ScoreManagerHachas;

// A keyboard-only controller for the player character: walk, jump, double jump, one attack
// button and an upward axe throw; no joystick, water, touch buttons or combo chain. The ground
// motion (speed, jumps, the ground check and their state) comes from GroundMotion.
class PlayerController : public engine::Component, public GroundMotion {
  ENGINE_CLASS(PlayerController, engine::Component)
 public:
  float Lanzar = 4;
  const engine::ObjectTemplate* PrefapHacha = nullptr;
  engine::Ref<ScoreManagerHachas> scorehachas;

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void LanzarHachaDrch();
  void LanzarHachaIzq();

  MortalRef vitals_;
};

}  // namespace game
