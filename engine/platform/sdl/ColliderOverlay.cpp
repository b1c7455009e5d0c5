/*
 * Outlines the physics shapes of a scene for the debug overlay. AddColliderOverlay registers
 * DrawColliders as a provider; that walks the Box2D bodies and their fixtures, picks a colour for
 * each and leaves the shape to Outline, which places its points with the body's transform.
 */
#include "engine/platform/sdl/ColliderOverlay.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugOverlay.h"

namespace engine {
namespace {

Vec2 At(const b2Transform& t, const b2Vec2& local) {
  b2Vec2 w = b2Mul(t, local);
  return {w.x, w.y};
}

void Outline(const b2Fixture& fixture, const b2Transform& t, Color color, DebugDraw& draw) {
  const b2Shape* shape = fixture.GetShape();
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      draw.Circle(At(t, circle->m_p), circle->m_radius, color);
      break;
    }
    case b2Shape::e_polygon: {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      // The modulo closes the outline: with four vertices the last line runs from 3 back to 0.
      for (int i = 0; i < polygon->m_count; ++i)
        draw.Line(At(t, polygon->m_vertices[i]), At(t, polygon->m_vertices[(i + 1) % polygon->m_count]), color);
      break;
    }
    case b2Shape::e_edge: {
      auto* edge = static_cast<const b2EdgeShape*>(shape);
      draw.Line(At(t, edge->m_vertex1), At(t, edge->m_vertex2), color);
      break;
    }
    case b2Shape::e_chain: {
      auto* chain = static_cast<const b2ChainShape*>(shape);
      // A chain has one segment fewer than vertices. Box2D stores a loop with its first vertex
      // repeated at the end, so loops close too.
      for (int i = 0; i + 1 < chain->m_count; ++i)
        draw.Line(At(t, chain->m_vertices[i]), At(t, chain->m_vertices[i + 1]), color);
      break;
    }
    default: break;
  }
}

void DrawColliders(Scene& scene, DebugDraw& draw) {
  const Color kSolid{0.2f, 1, 0.3f, 1}, kTrigger{1, 0.55f, 0.1f, 1}, kAsleep{0.6f, 0.6f, 0.6f, 1};
  auto* physics = scene.System<PhysicsWorld>();
  // A scene without physics has nothing to outline.
  if (!physics) return;
  for (const b2Body* body = physics->Box2D().GetBodyList(); body; body = body->GetNext())
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      Outline(*f, body->GetTransform(), !body->IsEnabled() ? kAsleep : f->IsSensor() ? kTrigger : kSolid, draw);
}

}  // namespace

// The static's initialiser runs on the first call only, which keeps the provider from being added
// twice.
void AddColliderOverlay() { static const int id [[maybe_unused]] = DebugOverlay::AddProvider(DrawColliders); }

}  // namespace engine
