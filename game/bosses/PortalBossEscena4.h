#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"

namespace game {

// A portal that lies dormant for 6 s (collider off, still), then switches its collider on and
// homes in on the player at `speed`, every physics step, without end.
class PortalBossEscena4 : public engine::Component {
  ENGINE_CLASS(PortalBossEscena4, engine::Component)
 public:
  float speed = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::CircleCollider> _collider;
  bool _shot = false;

  void OnCreated() override;
  void CheckData(engine::DataCheck& check) const;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  engine::Sequence ShotPortal();
};

}  // namespace game
