#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/AllocationCounter.h"

namespace physics_test {
namespace {

class PlayActivation : public PhysicsTest {};

// An object first activated in play (a cart with a body, a box, a capsule of three fixtures,
// a child's circle on the same body, a joint, particles and a trail) starts, falls into a
// trigger zone and lands on the floor without asking the heap for anything: its lists take
// their room from the object blocks the scene reserved while it loaded, and the world's lists
// of contacts and pairs were given theirs when it was made. Box2D's own memory is not counted.
TEST_F(PlayActivation, AnObjectFirstActivatedInPlayAsksTheHeapForNothing) {
  ASSERT_TRUE(world.Load("physics_first_activation.json"));
  Steps(5);
  engine::GameObject& cart = world.Object("Cart");
  const auto* floor = world.Object("Floor").GetComponent<engine::BoxCollider>();
  const auto* zone = world.Object("Zone").GetComponent<engine::BoxCollider>();
  const auto* bumper = world.Object("Cart/Bumper").GetComponent<engine::CircleCollider>();

  const uint64_t before = testing_support::AllocationCount();
  cart.SetActive(true);
  Steps(60);
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  }

  // It did all of that: it landed, it is in the zone, its child's shape rides its body, its
  // joint holds and its effect plays.
  EXPECT_TRUE(cart.GetComponent<engine::BoxCollider>()->IsTouching(*floor));
  EXPECT_TRUE(cart.GetComponent<engine::BoxCollider>()->IsTouching(*zone));
  EXPECT_EQ(bumper->AttachedBody(), cart.GetComponent<engine::PhysicsBody>());
  EXPECT_GT(Physics().TriggerPairCount(), 0u);
  EXPECT_NE(cart.GetComponent<engine::DistanceJoint>()->Box2DJoint(), nullptr);
  EXPECT_GT(cart.GetComponent<engine::ParticleEffect>()->AliveCount(), 0);
}

// Switched off and on again, the cart's body keeps the room of its collider list.
TEST_F(PlayActivation, AnObjectActivatedAgainAsksTheHeapForNothing) {
  ASSERT_TRUE(world.Load("physics_first_activation.json"));
  engine::GameObject& cart = world.Object("Cart");
  cart.SetActive(true);
  Steps(30);
  cart.SetActive(false);
  Steps(2);

  const uint64_t before = testing_support::AllocationCount();
  cart.SetActive(true);
  Steps(30);
  cart.SetActive(false);
  Steps(2);
  cart.SetActive(true);
  Steps(30);
  if (!testing_support::ObjectBlocksFromHeap()) {
    EXPECT_EQ(testing_support::AllocationCount() - before, 0u);
  }
  EXPECT_TRUE(
      cart.GetComponent<engine::BoxCollider>()->IsTouching(*world.Object("Floor").GetComponent<engine::BoxCollider>()));
}

}  // namespace
}  // namespace physics_test
