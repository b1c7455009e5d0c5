#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataCheck.h"
#include "engine/physics/Joints.h"

namespace game {

// On a portal object. What stays in its trigger area is pinned with the portal's own
// FixedJoint while `_transform` spins and shrinks: the player is taken to the level after
// the one stored under "NumEscena" 0.5 s later; an untagged prop is destroyed after 2 s and
// the portal closes behind it (hidden at 1.1 s, inactive at 2.1 s). One swallow each. A
// collider counts as the object of the body it belongs to (the player's sword is the player).
class Portal2 : public engine::Component {
  ENGINE_CLASS(Portal2, engine::Component)

 public:
  int _escena = 0;                             // the stored "NumEscena" at the player's contact
  engine::Ref<engine::FixedJoint> _joint;      // on its own object, found when created
  engine::Ref<engine::GameObject> _transform;  // what the swallow spins and shrinks

  engine::Sequence Espera();
  engine::Sequence Escena();

  void OnCreated() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void CheckData(engine::DataCheck& check) const;
  void Pin(engine::Collider& other);

  bool playerTaken_ = false;
  bool propTaken_ = false;
};

}  // namespace game
