/*
 * Lists enabled cameras in the scene's RenderWorld, picks the one that renders, and converts
 * between world units and logical screen pixels. Both conversions use PixelsPerUnit and the
 * owner's position, so they must change together.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

Lens Camera::GetLens() const { return {orthographicSize, Screen::Aspect()}; }

void Camera::OnEnabled() { RenderWorld::Of(GetScene()).cameras.Add(this, renderSlot_); }
void Camera::OnDisabled() {
  if (auto* world = GetScene().System<RenderWorld>()) world->cameras.Remove(renderSlot_);
}

Camera* Camera::Main(Scene& scene) {
  static const NameId kMainCamera = Intern("MainCamera");
  auto* world = scene.System<RenderWorld>();
  if (!world) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : world->cameras.Items()) {
    bool tagged = c->Owner().CompareTag(kMainCamera);
    bool bestTagged = best && best->Owner().CompareTag(kMainCamera);
    // A tagged camera beats an untagged one, and between equals the lower handle index wins. The
    // result does not depend on the list's order, which changes when a camera is removed.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->HandleIndex() < best->HandleIndex())) best = c;
  }
  return best;
}

// The orthographic size spans the designed height: a taller screen shows more world above
// and below instead of zooming in.
float Camera::PixelsPerUnit() const {
  // A designed height of 1080 and a size of 5 give 1080 / 10 = 108 pixels per unit. The floor of
  // 0.001 keeps a zero or negative size from dividing by zero or flipping the view.
  return static_cast<float>(Screen::DesignedHeight()) / (2.0f * std::max(orthographicSize, 1e-3f));
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  Vec2 center = Owner().Position().XY();
  float ppu = PixelsPerUnit();
  return {(world.x - center.x) * ppu + Screen::Width() * 0.5f, Screen::Height() * 0.5f - (world.y - center.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  Vec2 center = Owner().Position().XY();
  float ppu = PixelsPerUnit();
  return {center.x + (screen.x - Screen::Width() * 0.5f) / ppu, center.y - (screen.y - Screen::Height() * 0.5f) / ppu};
}

}  // namespace engine
