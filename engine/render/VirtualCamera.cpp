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
      .Method("SnapToTarget", &VirtualCamera::SnapToTarget);
}
ENGINE_REGISTER(VirtualCamera);

Lens VirtualCamera::GetLens() const { return {orthographicSize, Screen::Aspect()}; }

void VirtualCamera::OnEnabled() {
  SnapToTarget();
  GetScene().GetOrAddSystem<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisabled() {
  if (auto* brain = GetScene().System<CameraBrain>()) brain->Remove(*this);
}

void VirtualCamera::SnapToTarget() {
  Vec3 p = Owner().Position();
  Vec2 target = follow ? follow->Position().XY() + followOffset : p.XY();
  Vec2 placed = Confined(target);
  Owner().SetPosition({placed.x, placed.y, p.z});
}

void VirtualCamera::OnLateFrame() {
  if (follow) {
    Vec3 p = Owner().Position();
    Vec2 placed = Confined(FollowStep(p.XY(), follow->Position().XY() + followOffset, Time::Delta()));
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
  float halfH = orthographicSize, halfW = orthographicSize * Screen::Aspect();
  auto clamp = [](float v, float lo, float hi, float half) {
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;  // the bounds are smaller than the view
    return std::clamp(v, lo + half, hi - half);
  };
  return {clamp(position.x, boundsMin.x, boundsMax.x, halfW), clamp(position.y, boundsMin.y, boundsMax.y, halfH)};
}

}  // namespace engine
