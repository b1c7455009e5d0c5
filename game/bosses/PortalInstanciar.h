#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"

namespace game {

// An arrival through a portal: the player is hidden while inside the trigger area; the
// energy effect appears 2 s after the start, the portal 2 s after that, and `time` seconds
// later the player is shown again and the area stops catching them. A missing effect is
// skipped with its wait.
class PortalInstanciar : public engine::Component {
  ENGINE_CLASS(PortalInstanciar, engine::Component)
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> energia;
  engine::Ref<engine::GameObject> portal;
  int time = 0;
  engine::Ref<engine::CircleCollider> _collider;

  void CheckData(engine::DataCheck& check) const;

  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence Activar();
};

}  // namespace game
