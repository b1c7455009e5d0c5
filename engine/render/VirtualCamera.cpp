#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Screen.h"

namespace engine {

void VirtualCamera::Describe(ClassBuilder<VirtualCamera>& c) {
  c.Field("follow", &VirtualCamera::follow)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("deadZone", &VirtualCamera::deadZone)
      .Field("damping", &VirtualCamera::damping)
      .Field("confine", &VirtualCamera::confine)
      .Field("boundsMin", &VirtualCamera::boundsMin)
      .Field("boundsMax", &VirtualCamera::boundsMax)
      .Field("orthographicSize", &VirtualCamera::orthographicSize)
      .Field("priority", &VirtualCamera::priority)
      .Field("blendTime", &VirtualCamera::blendTime)
      .Field("lookAhead", &VirtualCamera::lookAhead)
      .Field("lookAheadTime", &VirtualCamera::lookAheadTime)
      .Field("recenterTime", &VirtualCamera::recenterTime)
      .Field("keepWithin", &VirtualCamera::keepWithin)
      .Method<&VirtualCamera::SnapToTarget>("SnapToTarget");
}

Lens VirtualCamera::GetLens() const { return {orthographicSize, Screen::Aspect()}; }

void VirtualCamera::OnEnabled() {
  SnapToTarget();
  CameraBrain::Of(GetScene()).Add(*this);
}

void VirtualCamera::OnDisabled() {
  if (auto* brain = GetScene().System<CameraBrain>()) brain->Remove(*this);
}

namespace {
// Below these speeds (units a second) the target counts as still on that axis.
constexpr float kWalkSpeed = 0.5f;
constexpr float kSettledSpeed = 0.25f;
// A jump's apex is still for a frame or two; a landing stays still longer than this.
constexpr float kSettleDelay = 0.1f;

float Approach(float from, float to, float dt, float timeConstant) {
  if (timeConstant <= 0) return to;
  return from + (to - from) * (1.0f - std::exp(-dt / timeConstant));
}
}  // namespace

void VirtualCamera::SnapToTarget() {
  Vec3 p = Owner().Position();
  lastTarget_ = follow ? follow->Position().XY() + followOffset : p.XY();
  lead_ = walkDirection_ * lookAhead;
  settledFor_ = 0;
  Vec2 placed = Confined(follow ? TargetPoint() : p.XY());
  Owner().SetPosition({placed.x, placed.y, p.z});
}

Vec2 VirtualCamera::TargetPoint() const { return {lastTarget_.x + lead_, lastTarget_.y}; }

void VirtualCamera::TrackTarget(Vec2 target, float dt) {
  Vec2 velocity = (target - lastTarget_) * (1.0f / dt);
  lastTarget_ = target;
  if (std::fabs(velocity.x) > kWalkSpeed) walkDirection_ = velocity.x > 0 ? 1.0f : -1.0f;
  lead_ = Approach(lead_, walkDirection_ * lookAhead, dt, lookAheadTime);
  settledFor_ = std::fabs(velocity.y) < kSettledSpeed ? settledFor_ + dt : 0;
}

void VirtualCamera::OnLateFrame() {
  const float dt = Time::Delta();
  if (follow && dt > 0) {
    TrackTarget(follow->Position().XY() + followOffset, dt);
    Vec3 p = Owner().Position();
    Vec2 placed = FollowStep(p.XY(), TargetPoint(), dt);
    // Settled on the ground: the vertical dead zone gives way and the view comes down (or up)
    // onto the target, most of the way (98 %) within the recentre time.
    if (recenterTime > 0 && settledFor_ >= kSettleDelay)
      placed.y = Approach(p.y, TargetPoint().y, dt, recenterTime / 4);
    if (keepWithin > 0) {
      const float reach = keepWithin * orthographicSize, followed = lastTarget_.y - followOffset.y;
      placed.y = std::clamp(placed.y, followed - reach, followed + reach);
    }
    placed = Confined(placed);
    Owner().SetPosition({placed.x, placed.y, p.z});
  }
  if (auto* brain = GetScene().System<CameraBrain>()) brain->Apply();
}

// The target may move within the dead zone; beyond it the shot moves toward the nearest point
// that puts the target back on the zone's edge, at once or damped (frame-rate independent).
Vec2 VirtualCamera::FollowStep(Vec2 position, Vec2 target, float dt) const {
  auto axis = [](float pos, float tgt, float zone) {
    if (tgt > pos + zone) return tgt - zone;
    if (tgt < pos - zone) return tgt + zone;
    return pos;
  };
  Vec2 desired{axis(position.x, target.x, deadZone.x), axis(position.y, target.y, deadZone.y)};
  if (damping <= 0 || dt <= 0) return desired;
  float t = 1.0f - std::exp(-dt / damping);
  return position + (desired - position) * t;
}

Vec2 VirtualCamera::Confined(Vec2 position) const {
  if (!confine) return position;
  float halfH = orthographicSize * Screen::Height() / Screen::DesignedHeight(), halfW = halfH * Screen::Aspect();
  auto clamp = [](float v, float lo, float hi, float half) {
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;  // the bounds are smaller than the view
    return std::clamp(v, lo + half, hi - half);
  };
  return {clamp(position.x, boundsMin.x, boundsMax.x, halfW), clamp(position.y, boundsMin.y, boundsMax.y, halfH)};
}

}  // namespace engine
