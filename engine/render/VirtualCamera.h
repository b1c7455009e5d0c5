#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

// A camera shot: follows a target inside a dead zone with damping and stays within bounds.
// While its object is active it takes over the main camera (the highest priority wins, then
// the one activated last); when the last one goes, the camera gets back its own position and
// size.
//
// For a platformer's player: the view can lead the target by `lookAhead` in the direction it
// last walked, and once the target stops moving up or down (it landed) the vertical dead zone
// gives way and the view settles back on the target within `recenterTime`, so the ground under
// the player never stays off screen after a drop; `keepWithin` keeps it in view during the drop.
class VirtualCamera : public Component {
 public:
  ENGINE_CLASS(VirtualCamera, Component)

  Ref<GameObject> follow;
  Vec2 followOffset;
  Vec2 deadZone;         // half width and half height, world units, the target moves freely in
  float damping = 0;     // seconds to close about 63 % of the distance; 0 follows at once
  bool confine = false;  // keep the view inside boundsMin..boundsMax
  Vec2 boundsMin{-10, -10};
  Vec2 boundsMax{10, 10};
  float orthographicSize = 5;
  int priority = 10;
  float blendTime = 0;         // seconds to move the view over when this shot goes live; 0 cuts
  float lookAhead = 0;         // world units the view leads the target in its walking direction
  float lookAheadTime = 0.5f;  // seconds for the lead to swing over when the direction changes
  float recenterTime = 0;      // seconds to settle on the target once it stops rising or falling; 0: never
  // However fast the target moves, it stays within this fraction of the half height from the
  // view's middle (the followed object itself, not the offset point); 0: no such limit.
  float keepWithin = 0;

  Lens GetLens() const;
  // Moves the shot onto its target at once (no damping), within the bounds.
  void SnapToTarget();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  uint64_t ActivationSerial() const { return activationSerial_; }

 private:
  Vec2 FollowStep(Vec2 position, Vec2 target, float dt) const;
  Vec2 Confined(Vec2 position) const;
  // Learns the target's motion this frame: walking direction, lead, whether it is settled.
  void TrackTarget(Vec2 target, float dt);
  Vec2 TargetPoint() const;

  Vec2 lastTarget_;
  float lead_ = 0;
  float walkDirection_ = 0;
  float settledFor_ = 0;

  uint64_t activationSerial_ = 0;
  int brainSlot_ = -1;
  friend class CameraBrain;
};

}  // namespace engine
