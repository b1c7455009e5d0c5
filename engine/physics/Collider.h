#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectBlocks.h"
#include "engine/physics/PhysicsBody.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class ShapeSink;

// What a collision-begin hook receives, seen from the receiving collider's side.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  PhysicsBody* body = nullptr;   // its body; nullptr when it sits on a static body of its own
  Vec2 point;                    // a contact point, world space
  Vec2 normal;                   // unit normal pointing from the other collider toward this one
  Vec2 relativeVelocity;         // the other's velocity minus this one's at the contact point

  GameObject& Other() const;
};

// Base of the shape colliders. A collider attaches to the nearest enabled PhysicsBody on its
// object or an ancestor, or else to a static body of its own. Its object's layer decides
// what it collides with (the collision matrix of content/physics.json); its object's scale
// scales it, and a negative x scale mirrors its offset and points. Contacts, triggers
// included, need a dynamic body on one side: Box2D never pairs static and kinematic bodies.
class Collider : public Component {
  ENGINE_CLASS(Collider, Component)

 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 o);
  float Friction() const { return friction; }
  void SetFriction(float f);
  float Bounciness() const { return bounciness; }
  void SetBounciness(float b);
  float Density() const { return density; }
  void SetDensity(float d);

  // The body this collider moves with; nullptr while detached or on a static body of its own.
  PhysicsBody* AttachedBody() const;
  // Touching as of the last physics step (trigger overlaps count).
  bool IsTouching(const Collider& other) const;
  bool IsTouchingLayers(LayerMask mask) const;
  // True when the point (world space) lies inside one of the collider's shapes.
  bool OverlapPoint(Vec2 point) const;

 protected:
  // Rebuilds the shapes before the next physics step; call after changing shape fields.
  void MarkShapeDirty() {
    shapeDirty_ = true;
    Owner().MarkChanged();
  }
  // Adds this collider's shapes; points are in the collider object's local space.
  virtual void BuildShapes(ShapeSink& sink) const = 0;

  void OnEnabled() override;
  void OnDisabled() override;

  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  friend class ShapeSink;

  // Where the collider's object sits in its body's frame: a point q of the object's local
  // space lands at bodyScale ⊙ (position + Rotate(scale ⊙ q, rotation)), where bodyScale is
  // the body object's own world scale and the rest is the chain of local transforms from
  // the collider's object up to the body's object.
  struct ShapeKey {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 bodyScale{1, 1};
    bool operator==(const ShapeKey&) const = default;
  };

  BodyLink* FindBody() const;
  void Attach();
  void Detach();
  void Reattach();
  // Makes the fixtures, or reshapes the existing ones in place when the shapes still match
  // them (flips, scale changes), so that ongoing contacts go on without exit and re-enter.
  void BuildFixtures(bool reshape);
  void DestroyFixtures();
  // Before each step: rebuilds or refilters when the transform, layer or fields changed.
  void SyncBeforeStep();
  ShapeKey ComputeKey() const;
  void ApplyFilter();

  PhysicsWorld* world_ = nullptr;
  BodyLink* link_ = nullptr;                    // the body it is attached to
  const GameObject* attachedParent_ = nullptr;  // its object's parent then: a new one may bring a body
  BodyLink ownBody_;                            // its own static body, when it has no PhysicsBody
  std::vector<b2Fixture*, ObjectBlockAllocator<b2Fixture*>> fixtures_;  // first made in play, often
  ShapeKey builtKey_;
  int builtLayer_ = -1;
  uint32_t builtMatrix_ = 0;
  bool shapeDirty_ = false;
  bool reportedBadShape_ = false;
  bool reportedHugeShape_ = false;
  uint32_t serial_ = 0;  // registration order in the world: the stable order of contact callbacks
  int32_t worldSlot_ = -1;
};

// Receives a collider's shapes in its object's local space and adds them as fixtures in
// its body's frame.
class ShapeSink {
 public:
  // The collider object's total scale relative to its body's frame (signed).
  Vec2 Scale() const { return scale_; }
  // The body-frame point of a point in the collider object's local space.
  Vec2 Map(Vec2 local) const;
  // Any simple polygon; concave ones and ones of more than 8 points become triangles.
  void AddPolygon(std::span<const Vec2> localPoints);
  // The radius is in the body's units (already scaled).
  void AddCircle(Vec2 localCenter, float radius);
  void AddEdge(Vec2 localA, Vec2 localB);
  // A shape was too small or malformed and was left out.
  bool HadBadShape() const { return bad_; }
  // A shape reached further from its body than kMaxExtent and was left out.
  bool HadHugeShape() const { return huge_; }
  // Box2D's sums (areas, inertia) stay finite in floats well within this many units.
  static constexpr float kMaxExtent = 1e6f;

  struct Shape;

 private:
  friend class Collider;
  ShapeSink(const Collider::ShapeKey& key, std::vector<Shape>& out);
  void AddConvex(std::span<const Vec2> bodyPoints);
  // False, and the shape counts as huge, for a point beyond kMaxExtent (or not finite).
  bool Fits(Vec2 bodyPoint);

  Vec2 position_;
  float rotation_ = 0;
  Vec2 localScale_{1, 1};
  Vec2 bodyScale_{1, 1};
  Vec2 scale_{1, 1};
  std::vector<Shape>& out_;
  bool bad_ = false;
  bool huge_ = false;
};

}  // namespace engine
