/*
 * Checks collider geometry through point tests, a rolling ball and the error log. The tests load
 * the same scene afresh and differ in what they do next: mirror and step, let it run, or read the
 * log straight after loading.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Colliders.h"

namespace physics_test {
namespace {

class Shapes : public PhysicsTest {};

TEST_F(Shapes, EachColliderCoversItsShapeAndMirrorsWithItsObject) {
  ASSERT_TRUE(world.Load("physics_shapes.json"));
  struct Case {
    const char* object;
    engine::Vec2 inside, outside;
  };
  const Case cases[] = {
      {"Ell", {0.5f, 2.5f}, {2, 2}},  // concave: the notch of the L is empty
      {"Ell", {2.5f, 0.5f}, {-0.5f, 0.5f}},
      {"Pill", {10.9f, 0}, {10.95f, 0.45f}},  // round ends: the box's corner is outside
      {"Pill", {9.1f, 0}, {10, 0.6f}},
  };
  // The unmirrored pass comes first. The scale is set on both objects before the one step that
  // brings their shapes up to date for the point tests.
  for (bool mirrored : {false, true}) {
    for (const char* name : {"Ell", "Pill"}) world.Object(name).SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
    Steps(1);
    for (const Case& c : cases) {
      engine::GameObject& o = world.Object(c.object);
      auto* collider = o.GetComponent<engine::Collider>();
      auto mirror = [&](engine::Vec2 p) {
        engine::Vec2 origin = o.Position().XY();
        // Reflects a world point across the vertical line through the object's origin. For an
        // origin at x = 10, the point 10.9 becomes 20 - 10.9 = 9.1, and y stays.
        return mirrored ? engine::Vec2{2 * origin.x - p.x, p.y} : p;
      };
      EXPECT_TRUE(collider->OverlapPoint(mirror(c.inside))) << c.object << (mirrored ? " mirrored" : "");
      EXPECT_FALSE(collider->OverlapPoint(mirror(c.outside))) << c.object << (mirrored ? " mirrored" : "");
    }
  }
}

TEST_F(Shapes, AnEdgeIsGroundFromAboveAndABallRollsDownIt) {
  ASSERT_TRUE(world.Load("physics_shapes.json"));
  RunSeconds(1.5);
  engine::GameObject& ball = world.Object("Ball");
  EXPECT_LT(ball.Position().x, 20);  // rolled down the slope onto the flat part
  // The height alone would not prove contact, so the layer check below confirms that the ball
  // touches the ground and is not just passing this height.
  EXPECT_NEAR(ball.Position().y, 0.25f, 0.05f);
  EXPECT_TRUE(ball.GetComponent<engine::Collider>()->IsTouchingLayers(Mask("Ground")));
}

TEST_F(Shapes, AShapeBox2DCannotTakeIsReportedAndLeftOut) {
  ASSERT_TRUE(world.Load("physics_shapes.json"));
  // No step has run yet, so the report must come from loading the scene.
  EXPECT_TRUE(
      engine::Log::Contains(engine::LogLevel::Error,
                            "BoxCollider on Sliver: a shape is too small or malformed and takes no part in physics"));
  EXPECT_TRUE(engine::Log::Contains(
      engine::LogLevel::Error,
      "PolygonCollider on Needle: a shape is too small or malformed and takes no part in physics"));
  EXPECT_EQ(Physics().OverlapCircle({30, 0}, 0.1f, engine::LayerMask::Everything()), nullptr);
}

}  // namespace
}  // namespace physics_test
