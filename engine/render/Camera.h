#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What a camera shows: its orthographic size is half the designed screen's height in world
// units (a screen grown taller shows more); the visible width follows from the screen's aspect.
struct Lens {
  float orthographicSize = 5;
  float aspect = 16.0f / 9.0f;
};

// The scene's view. The live camera tagged "MainCamera" renders (or, without one, the
// earliest made live camera); while a virtual camera is live it drives this camera's position and size.
class Camera : public Component {
 public:
  ENGINE_CLASS(Camera, Component)

  float orthographicSize = 5;
  Color backgroundColor{0.09f, 0.1f, 0.16f, 1};

  Lens GetLens() const;
  // The camera that renders the scene, or nullptr.
  static Camera* Main(Scene& scene);

  // World point ↔ logical screen pixel (origin top-left, y down) for this camera.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  float PixelsPerUnit() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int renderSlot_ = -1;
};

}  // namespace engine
