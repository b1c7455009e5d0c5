#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"

namespace game {

// On the player: a body that portals swallow. Staying in the trigger area of an object tagged
// "Portal" clears the level's checkpoint and its coin, gem and chest flags, pins the body to
// the portal with the portal's FixedJoint, spins and shrinks it, and 3.1 s later stores and
// loads the level after the one stored under "NumEscena". One swallow per contact, however
// many physics steps it lasts.
class Portal : public engine::Component {
  ENGINE_CLASS(Portal, engine::Component)

 public:
  int _escena = 0;  // the stored "NumEscena" at the contact

  engine::Sequence Espera();

  void OnTriggerStay(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;

  bool swallowed_ = false;
};

}  // namespace game
