#pragma once

#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_CLASS(BoxCollider, Collider)

 public:
  Vec2 Size() const { return size; }
  void SetSize(Vec2 s);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vec2 size{1, 1};
};

class CircleCollider : public Collider {
  ENGINE_CLASS(CircleCollider, Collider)

 public:
  float Radius() const { return radius; }
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  float radius = 0.5f;
};

// A box with round ends along its direction: a circle when the size along the direction is
// not larger than the size across it.
class CapsuleCollider : public Collider {
  ENGINE_CLASS(CapsuleCollider, Collider)

 public:
  enum class Direction { Vertical, Horizontal };
  ENGINE_NESTED_ENUM(Direction, "vertical", "horizontal")

  Vec2 Size() const { return size; }
  void SetSize(Vec2 s);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vec2 size{0.5f, 1};
  Direction direction = Direction::Vertical;
};

// A line through its points, solid from both sides.
class EdgeCollider : public Collider {
  ENGINE_CLASS(EdgeCollider, Collider)

 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

// A simple polygon (convex or not, either winding); concave ones are cut into triangles.
class PolygonCollider : public Collider {
  ENGINE_CLASS(PolygonCollider, Collider)

 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
