#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Camera;
class DrawList;

// Outlines in world units for the debug overlay.
class DebugDraw {
 public:
  DebugDraw(const Camera& camera, DrawList& out) : camera_(camera), out_(out) {}
  void Line(Vec2 a, Vec2 b, Color color);
  void Rect(Vec2 min, Vec2 max, Color color);
  void Circle(Vec2 center, float radius, Color color);

 private:
  const Camera& camera_;
  DrawList& out_;
};

// The overlay toggled with F1: camera bounds and dead zones drawn here, collider outlines and
// anything else by the modules that register a provider.
class DebugOverlay {
 public:
  using Provider = std::function<void(Scene&, DebugDraw&)>;

  static bool Visible();
  static void SetVisible(bool visible);
  static void Toggle() { SetVisible(!Visible()); }
  // Returns the provider's id, for RemoveProvider.
  static int AddProvider(Provider provider);
  static void RemoveProvider(int id);
  // Adds the overlay to `out` when it is visible and the scene has a camera.
  static void Build(Scene& scene, DrawList& out);
};

}  // namespace engine
