/*
 * Draws debug outlines over the scene by turning world-space shapes into screen-space line
 * commands. Build does nothing while the overlay is hidden or no camera exists; otherwise it draws
 * the camera shots' bounds and dead zones, then runs the registered providers in the order they
 * were added. Visibility and providers are shared by the whole process, not kept per scene.
 */
#include "engine/render/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

struct OverlayState {
  bool visible = false;
  std::vector<std::pair<int, DebugOverlay::Provider>> providers;
  int nextId = 1;
};

// The state is built on the first call, so a provider can register even during static
// initialisation.
OverlayState& State() {
  static OverlayState state;
  return state;
}

void DrawCameraBounds(Scene& scene, DebugDraw& draw) {
  const Color kBounds{1, 0.8f, 0.1f, 1}, kDeadZone{0.3f, 0.9f, 1, 1};
  auto* brain = scene.System<CameraBrain>();
  if (!brain) return;
  for (const VirtualCamera* shot : brain->Shots()) {
    Vec2 p = shot->Owner().Position().XY();
    if (shot->confine) draw.Rect(shot->boundsMin, shot->boundsMax, kBounds);
    draw.Rect(p - shot->deadZone, p + shot->deadZone, kDeadZone);
  }
}

}  // namespace

void DebugDraw::Line(Vec2 a, Vec2 b, Color color) {
  Vec2 sa = camera_.WorldToScreen(a), sb = camera_.WorldToScreen(b);
  DrawCommand& c = out_.Push(DrawCommand::Kind::Line, nullptr);
  c.x = sa.x;
  c.y = sa.y;
  // Width and height are signed offsets to the end point: a line from (100, 50) to (40, 80) stores
  // -60 and 30.
  c.w = sb.x - sa.x;
  c.h = sb.y - sa.y;
  c.color = color;
}

void DebugDraw::Rect(Vec2 min, Vec2 max, Color color) {
  Line(min, {max.x, min.y}, color);
  Line({max.x, min.y}, max, color);
  Line(max, {min.x, max.y}, color);
  Line({min.x, max.y}, min, color);
}

// Approximates the circle with 24 chords of 15 degrees each; the last one ends back at the
// starting point, give or take rounding.
void DebugDraw::Circle(Vec2 center, float radius, Color color) {
  constexpr int kSegments = 24;
  Vec2 previous = center + Vec2{radius, 0};
  for (int i = 1; i <= kSegments; ++i) {
    float a = i * 2 * 3.14159265f / kSegments;
    Vec2 next = center + Vec2{std::cos(a), std::sin(a)} * radius;
    Line(previous, next, color);
    previous = next;
  }
}

bool DebugOverlay::Visible() { return State().visible; }
void DebugOverlay::SetVisible(bool visible) { State().visible = visible; }
int DebugOverlay::AddProvider(Provider provider) {
  // Ids count up and are not handed out again after a removal, so removing the same id twice does
  // nothing the second time.
  int id = State().nextId++;
  State().providers.emplace_back(id, std::move(provider));
  return id;
}

void DebugOverlay::RemoveProvider(int id) {
  auto& p = State().providers;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const auto& entry) { return entry.first == id; }), p.end());
}

void DebugOverlay::Build(Scene& scene, DrawList& out) {
  if (!State().visible) return;
  Camera* camera = Camera::Main(scene);
  if (!camera) return;
  DebugDraw draw(*camera, out);
  DrawCameraBounds(scene, draw);
  // A provider must not add or remove providers from inside this call, since that would change the
  // vector being walked.
  for (const auto& [id, provider] : State().providers) provider(scene, draw);
}

}  // namespace engine
