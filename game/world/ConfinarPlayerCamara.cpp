/*
 * Measures the camera's half extents once, then pulls its targets back inside that rectangle in
 * each late frame. The measuring has to come first: with the default extents of 0, a target would
 * be pinned to the centre.
 */
#include "game/world/ConfinarPlayerCamara.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"

namespace game {

void ConfinarPlayerCamara::Describe(engine::ClassBuilder<ConfinarPlayerCamara>& c) {
  c.Field("_camera", &ConfinarPlayerCamara::_camera)
      .Field("player", &ConfinarPlayerCamara::player)
      .Field("enemy", &ConfinarPlayerCamara::enemy)
      .Field("cameraHeight", &ConfinarPlayerCamara::cameraHeight)
      .Field("cameraWidth", &ConfinarPlayerCamara::cameraWidth)
      .Check(&ConfinarPlayerCamara::CheckData);
}

void ConfinarPlayerCamara::CheckData(engine::DataCheck& check) const {
  check.Required(_camera, "_camera");
  check.Required(player, "player");
}

void ConfinarPlayerCamara::OnFirstFrame() {
  const engine::VirtualCamera* camera = _camera.Get();
  // Without a camera the extents keep their data or default values.
  if (!camera) return;
  const engine::Lens lens = camera->GetLens();
  cameraHeight = lens.orthographicSize;
  // Half the height times the aspect gives half the width: 5 at an aspect of 1.6 gives 8.
  cameraWidth = cameraHeight * lens.aspect;
}

void ConfinarPlayerCamara::OnLateFrame() {
  RestrictMovement(player);
  RestrictMovement(enemy);
}

void ConfinarPlayerCamara::RestrictMovement(const engine::Ref<engine::GameObject>& target) const {
  engine::GameObject* object = target.Get();
  if (!object) return;
  const engine::Vec3 centre = Owner().Position();
  const engine::Vec3 at = object->Position();
  // With the centre at x 10 and a half width of 8, x is held to 2..18, so 20 becomes 18.
  // std::clamp needs its low bound no higher than its high one, so the extents must not be
  // negative.
  const engine::Vec3 kept{std::clamp(at.x, centre.x - cameraWidth, centre.x + cameraWidth),
                          std::clamp(at.y, centre.y - cameraHeight, centre.y + cameraHeight), at.z};
  // An object inside stays exactly where it is (no rewrite that could round its position).
  if (!(kept == at)) object->SetPosition(kept);
}

}  // namespace game
