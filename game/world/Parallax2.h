#pragma once

#include "engine/core/Component.h"

namespace game {

// A background layer that follows a fraction of the main camera's sideways movement each frame
// (1: moves with the camera; less: lags behind). It follows camera movement, not time, so it
// keeps up while the game is paused.
class Parallax2 : public engine::Component {
  ENGINE_CLASS(Parallax2, engine::Component)

 public:
  float parallaxSpeed = 1;
  engine::Ref<engine::GameObject> mainCamera;  // the object tagged "MainCamera", found before the first frame
  engine::Vec3 previousCameraPosition;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
