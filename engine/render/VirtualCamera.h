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
class VirtualCamera : public Component {
 public:
  ENGINE_CLASS(VirtualCamera, Component)

  Ref<GameObject> follow;
  Vec2 followOffset;
  Vec2 deadZone;          // half width and half height, world units, the target moves freely in
  float damping = 0;      // seconds to close about 63 % of the distance; 0 follows at once
  bool confine = false;   // keep the view inside boundsMin..boundsMax
  Vec2 boundsMin{-10, -10};
  Vec2 boundsMax{10, 10};
  float orthographicSize = 5;
  int priority = 10;
  float blendTime = 0;    // seconds to move the view over when this shot goes live; 0 cuts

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

  uint64_t activationSerial_ = 0;
  int brainSlot_ = -1;
  friend class CameraBrain;
};

}  // namespace engine
