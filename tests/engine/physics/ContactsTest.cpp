#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsBody.h"

namespace physics_test {
namespace {

class Contacts : public PhysicsTest {
 protected:
  void Load() {
    ASSERT_TRUE(world.Load("physics_triggers.json"));
    area = world.Object("Area").GetComponent<ContactRecorder>();
    mover = world.Object("Mover").GetComponent<ContactRecorder>();
    moverBody = world.Object("Mover").GetComponent<engine::PhysicsBody>();
  }
  // The mover's x after the given step of a crossing at 5 units/s from x = -3.
  static float MoverX(int step) { return -3 + 5 * 0.02f * static_cast<float>(step); }

  ContactRecorder* area = nullptr;
  ContactRecorder* mover = nullptr;
  engine::PhysicsBody* moverBody = nullptr;
};

TEST_F(Contacts, ACrossingEntersStaysOncePerStepAndExits) {
  Load();
  moverBody->SetVelocity({5, 0});
  RunSeconds(1.4);  // from x = -3 to x = 4: through the area (|x| < 1.25 overlaps)

  ASSERT_EQ(area->Count("enter Mover"), 1);
  ASSERT_EQ(area->Count("exit Mover"), 1);
  int enter = area->First("enter Mover")->step, exit = area->First("exit Mover")->step;
  EXPECT_EQ(area->Count("stay Mover"), exit - enter - 1);
  // A step sees the overlap of the places the step before left the bodies in.
  EXPECT_GT(MoverX(enter - 1), -1.25f);
  EXPECT_LT(MoverX(enter - 2), -1.25f);
  EXPECT_GT(MoverX(exit - 1), 1.25f);
  EXPECT_LT(MoverX(exit - 2), 1.25f);

  // The other side hears the same, and both hear enter before stay before exit.
  EXPECT_EQ(mover->Count("enter Area"), 1);
  EXPECT_EQ(mover->Count("stay Area"), exit - enter - 1);
  EXPECT_EQ(mover->Count("exit Area"), 1);
  EXPECT_EQ(mover->entries.front().what, "enter Area");
  EXPECT_EQ(mover->entries.back().what, "exit Area");
}

TEST_F(Contacts, DisablingOrDestroyingAColliderInsideEndsThePair) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> end;
  };
  const Case cases[] = {
      {"collider disabled", [](engine::GameObject& o) { o.GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
      {"object deactivated", [](engine::GameObject& o) { o.SetActive(false); }},
      {"body not simulated", [](engine::GameObject& o) { o.GetComponent<engine::PhysicsBody>()->SetSimulated(false); }},
      {"object destroyed", [](engine::GameObject& o) { o.GetScene().Destroy(&o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    world.Object("Mover").SetPosition({0, 0, 0});
    Steps(3);
    ASSERT_EQ(area->Count("enter Mover"), 1);
    c.end(world.Object("Mover"));
    Steps(1);
    EXPECT_EQ(area->Count("exit Mover"), 1);
    EXPECT_EQ(Physics().TriggerPairCount(), 0u);
    Steps(3);
    EXPECT_EQ(area->Count("exit Mover"), 1);
    EXPECT_EQ(area->Count("enter Mover"), 1);
  }
}

TEST_F(Contacts, ABodyChangingTypeKeepsTheOverlapsItStillHas) {
  ASSERT_TRUE(world.Load("physics_retype.json"));
  auto* door = world.Object("Door").GetComponent<ContactRecorder>();
  auto* doorBody = world.Object("Door").GetComponent<engine::PhysicsBody>();
  Steps(3);
  ASSERT_EQ(door->Count("enter Mover"), 1);
  // A door that starts to fall is still where the player stands: no exit, no second enter.
  doorBody->SetType(engine::PhysicsBody::BodyType::Dynamic);
  int stays = door->Count("stay Mover");
  RunSeconds(0.1);
  EXPECT_EQ(door->Count("exit Mover"), 0);
  EXPECT_EQ(door->Count("enter Mover"), 1);
  EXPECT_EQ(door->Count("stay Mover"), stays + 5);
  doorBody->SetType(engine::PhysicsBody::BodyType::Static);
  RunSeconds(0.1);
  EXPECT_EQ(door->Count("exit Mover"), 0);
  // A change that does end the overlap (static and kinematic bodies never meet) ends the pair.
  world.Object("Mover").GetComponent<engine::PhysicsBody>()->SetType(engine::PhysicsBody::BodyType::Kinematic);
  RunSeconds(0.1);
  EXPECT_EQ(door->Count("exit Mover"), 1);
  EXPECT_EQ(door->Count("enter Mover"), 1);
  EXPECT_EQ(Physics().TriggerPairCount(), 0u);
}

TEST_F(Contacts, AHookMayDisableTheColliderThatEntered) {
  Load();
  area->disableOnEnter = true;
  world.Object("Mover").SetPosition({0, 0, 0});
  RunSeconds(0.1);
  ASSERT_EQ(area->Count("enter Mover"), 1);
  EXPECT_EQ(area->Count("exit Mover"), 1);
  EXPECT_EQ(area->First("exit Mover")->step, area->First("enter Mover")->step);
  EXPECT_EQ(area->Count("stay Mover"), 0);

  // Enabled again, it enters again.
  world.Object("Mover").GetComponent<engine::BoxCollider>()->SetEnabled(true);
  area->disableOnEnter = false;
  Steps(2);
  EXPECT_EQ(area->Count("enter Mover"), 2);
}

TEST_F(Contacts, ACollisionBeginsOnceWithNormalsAndRelativeVelocityFromEachSide) {
  Load();
  Physics().SetGravity({0, -9.81f});
  RunSeconds(1.2);  // the capsule (three fixtures) falls 1.25 units onto the floor and rests
  auto* crate = world.Object("Crate").GetComponent<ContactRecorder>();
  auto* floor = world.Object("Floor").GetComponent<ContactRecorder>();
  ASSERT_EQ(crate->Count("collision Floor"), 1);
  ASSERT_EQ(floor->Count("collision Crate"), 1);
  const engine::Collision& fromCrate = crate->First("collision Floor")->collision;
  const engine::Collision& fromFloor = floor->First("collision Crate")->collision;
  EXPECT_NEAR(fromCrate.normal.y, 1, 1e-4);  // away from the floor, toward the crate
  EXPECT_NEAR(fromFloor.normal.y, -1, 1e-4);
  EXPECT_GT(fromCrate.relativeVelocity.y, 3);  // the floor comes up at the falling crate
  EXPECT_NEAR(fromFloor.relativeVelocity.y, -fromCrate.relativeVelocity.y, 1e-4);
  EXPECT_NEAR(fromCrate.point.y, 3.25f, 0.05f);
  EXPECT_EQ(fromFloor.body, world.Object("Crate").GetComponent<engine::PhysicsBody>());
  EXPECT_EQ(fromCrate.body, nullptr);  // the floor sits on a static body of its own
  EXPECT_TRUE(world.Object("Crate").GetComponent<engine::CapsuleCollider>()->IsTouchingLayers(Mask("Default")));
}

}  // namespace
}  // namespace physics_test
