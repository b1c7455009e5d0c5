#pragma once

#include "engine/physics/Collider.h"
#include "game/enemies/GroundPatrol.h"

namespace game {

// The shield warrior: walks its platform like the slime skeleton (in the opposite sense of
// WalkSpeed's sign), turning at edges and walls, and holds its shield up for as long as the
// player stays in its trigger area.
class WarriorDefensa : public GroundPatrol {
  ENGINE_CLASS(WarriorDefensa, GroundPatrol)

 public:
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // A pause behind the shield; started by name from an animation event.
  engine::Sequence WaitSecond();

 protected:
  void PatrolStep() override;

 private:
  void Defensa();
};

}  // namespace game
