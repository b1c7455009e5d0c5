/*
 * Steps small physics scenes and checks how bodies, joints and colliders move the game objects
 * they sit on. Tests load a scene, and some add objects between BeginBuild and EndBuild, so that
 * components are set up before they take effect. Setters are checked either at once or after Steps
 * and RunSeconds have advanced the world, by default in steps of 0.02 s. A separate test at the
 * end reads joint motor settings from JSON and needs no world.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"

namespace physics_test {
namespace {

using engine::PhysicsBody;

class Bodies : public PhysicsTest {};

TEST_F(Bodies, AnImpulseChangesTheVelocityByImpulseOverMass) {
  ASSERT_TRUE(world.Load("physics_flip.json"));
  engine::Scene& scene = world.Scene();
  struct Case {
    // 0 means the mass comes from the collider, area times density: 1 x 0.5 x 4 = 2. Another value
    // replaces that result, as 2.5 does for a box that would weigh 1.
    float massField;
    engine::Vec2 size;
    float density;
    float expectedMass;
  };
  const Case cases[] = {{0, {1, 1}, 1, 1}, {0, {1, 0.5f}, 4, 2}, {2.5f, {1, 1}, 1, 2.5f}};
  for (const Case& c : cases) {
    scene.BeginBuild();
    engine::GameObject* o = scene.CreateObject("Box");
    o->SetPosition({0, 20, 0});
    auto* body = o->AddComponent<PhysicsBody>();
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(c.size);
    box->SetDensity(c.density);
    // Sets the mass through the class's field reader, from JSON. The temporary LoadContext lives
    // until the end of this statement, which is as long as the call needs it.
    engine::ClassOf<PhysicsBody>().FindField("mass")->read(*body, c.massField,
                                                           *std::make_unique<engine::LoadContext>("", nullptr));
    scene.EndBuild();
    EXPECT_NEAR(body->Mass(), c.expectedMass, 1e-5);
    body->AddImpulse({0, 4});
    // No step has run since the impulse, so it acts at once and gravity has no share in the
    // result: 4 / 1 = 4, 4 / 2 = 2, 4 / 2.5 = 1.6.
    EXPECT_NEAR(body->Velocity().y, 4 / c.expectedMass, 1e-5);
  }
}

TEST_F(Bodies, GravityTypeAndSimulatedSwitches) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  engine::GameObject& player = world.Object("Player");
  auto* body = player.GetComponent<PhysicsBody>();
  Physics().SetGravity({0, -10});

  RunSeconds(0.1);  // free fall: v = g t, step by step
  // 0.1 s is 5 steps, each adding -10 x 0.02 = -0.2, so the speed is -1.
  EXPECT_NEAR(body->Velocity().y, -10 * 5 * 0.02f, 1e-4);

  body->SetSimulated(false);
  float y = player.Position().y;
  RunSeconds(0.2);
  EXPECT_EQ(player.Position().y, y);
  body->SetSimulated(true);
  Steps(1);
  EXPECT_LT(player.Position().y, y);

  body->SetType(PhysicsBody::BodyType::Static);
  y = player.Position().y;
  RunSeconds(0.2);
  EXPECT_EQ(player.Position().y, y);
  // Turning static also drops the falling speed, so the later change to kinematic starts from
  // rest.
  EXPECT_EQ(body->Velocity(), (engine::Vec2{0, 0}));

  body->SetType(PhysicsBody::BodyType::Kinematic);
  body->SetVelocity({1, 0});
  RunSeconds(0.2);
  // Ten steps of 0.02 s at 1 unit/s make 0.2.
  EXPECT_NEAR(player.Position().x, 0.2f, 1e-4);
  EXPECT_EQ(player.Position().y, y);  // no gravity on kinematic bodies

  body->SetType(PhysicsBody::BodyType::Dynamic);
  // The scale turns the pull of -10 into +10. The kinematic phase left no vertical speed, so 5
  // steps are enough to make it positive.
  body->SetGravityScale(-1);  // falls upward
  RunSeconds(0.1);
  EXPECT_GT(body->Velocity().y, 0);
}

TEST_F(Bodies, TheStepLengthIsReadEachStep) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  auto* body = world.Object("Player").GetComponent<PhysicsBody>();
  Physics().SetGravity({0, -10});
  engine::Time::SetPhysicsStep(0.01f);
  // Frames as long as the new step give one step each, so the speed is 3 x -0.1 = -0.3. A world
  // that had kept its 0.02 s step would not get there.
  world.RunFrames(3, 0.01f);
  EXPECT_NEAR(body->Velocity().y, -10 * 3 * 0.01f, 1e-4);
}

TEST_F(Bodies, SettingAPositionTeleportsTheBodyAndKeepsItsVelocity) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  engine::GameObject& player = world.Object("Player");
  auto* body = player.GetComponent<PhysicsBody>();
  Physics().SetGravity({0, 0});
  body->SetVelocity({1, 0});
  player.SetPosition({3, 10, 0});
  Steps(1);
  // The step starts from the new place with the old velocity: 3 + 1 x 0.02 = 3.02. With gravity
  // off, y stays at 10.
  EXPECT_NEAR(player.Position().x, 3.02f, 1e-4);
  EXPECT_NEAR(player.Position().y, 10, 1e-4);
  EXPECT_NEAR(body->Velocity().x, 1, 1e-5);
  // Takes effect without a step: the object and its body must both give the new place right away,
  // and exactly.
  body->MovePosition({-2, 8});
  EXPECT_EQ(player.Position().XY(), (engine::Vec2{-2, 8}));
  EXPECT_EQ(body->Position(), (engine::Vec2{-2, 8}));
}

TEST_F(Bodies, ABodyUnderAMovingParentIsCarriedAlong) {
  ASSERT_TRUE(world.Load("physics_ground.json"));
  RunSeconds(1.2);  // the player lands
  engine::GameObject& player = world.Object("Player");
  engine::GameObject* platform = world.Scene().CreateObject("Platform");
  player.SetParent(platform);
  for (int i = 0; i < 20; ++i) {
    // The platform has no body, so only the parent link can move the player: 20 moves of 0.05 make
    // 1.0.
    platform->SetPosition(platform->Position() + engine::Vec3{0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(player.Position().x, 1.0f, 1e-3);
  EXPECT_NEAR(player.Position().y, 1.0f, 0.02f);
  player.SetParent(nullptr);
  // Being carried must leave no speed behind. 0.05 per step would be 2.5 units/s, and the player
  // would slide on past 1.0 after letting go.
  RunSeconds(0.1);
  EXPECT_NEAR(player.Position().x, 1.0f, 1e-3);
}

TEST_F(Bodies, AFixedJointWithBreakTorqueZeroBreaksUnderLoad) {
  ASSERT_TRUE(world.Load("physics_joints.json"));
  // A Ref, because the joint is removed during the test: the Ref turns false then, where a plain
  // pointer would dangle.
  engine::Ref<engine::FixedJoint> weak = world.Object("Weak").GetComponent<engine::FixedJoint>();
  auto* strong = world.Object("Strong").GetComponent<engine::FixedJoint>();
  ASSERT_TRUE(weak);
  ASSERT_NE(weak->Box2DJoint(), nullptr);
  Steps(1);
  EXPECT_FALSE(weak);  // broken and removed at the end of the frame
  RunSeconds(0.6);
  EXPECT_LT(world.Object("Weak").Position().y, 4.5f);  // falls free
  EXPECT_NE(strong->Box2DJoint(), nullptr);
  EXPECT_FALSE(strong->IsBroken());
  EXPECT_NEAR(world.Object("Strong").Position().y, 5, 0.05f);  // held
  // A torque other than 0 shows that the strong joint really carries a load, so its holding means
  // something. The sign depends on the side of the load, hence abs.
  EXPECT_GT(std::abs(strong->ReactionTorque()), 0);
}

TEST_F(Bodies, AWheelMotorTurnsTheWheelAtItsSpeed) {
  ASSERT_TRUE(world.Load("physics_joints.json"));
  auto* wheel = world.Object("Cart").GetComponent<engine::WheelJoint>();
  engine::GameObject& tyre = world.Object("Cart/Wheel");
  // Gives the motor time to reach its speed before anything is measured.
  RunSeconds(0.5);
  EXPECT_NEAR(wheel->JointSpeed(), 90, 0.5f);
  EXPECT_NEAR(tyre.GetComponent<PhysicsBody>()->AngularVelocity(), 90, 0.5f);
  float before = tyre.Rotation();
  RunSeconds(1);  // one second
  // Speeds are in degrees per second: at 90 the wheel makes a quarter turn in this second.
  EXPECT_NEAR(tyre.Rotation() - before, 90, 1);
  EXPECT_NEAR(tyre.Position().y, 4, 0.01f);  // the rigid axle holds it

  // Speed first, then the largest torque. The wheel has to brake and turn the other way within
  // half a second.
  wheel->SetMotor({-45, 1000});
  RunSeconds(0.5);
  EXPECT_NEAR(wheel->JointSpeed(), -45, 0.5f);
  wheel->SetUseMotor(false);
  EXPECT_FALSE(wheel->UseMotor());
}

TEST_F(Bodies, AJointEnabledLaterTethersAtTheDistanceItFinds) {
  ASSERT_TRUE(world.Load("physics_joints.json"));
  auto* tether = world.Object("Orb").GetComponent<engine::DistanceJoint>();
  auto* orb = world.Object("Orb").GetComponent<PhysicsBody>();
  EXPECT_EQ(tether->Box2DJoint(), nullptr);
  // Keeps the orb from being pulled away before the joint is enabled and takes its length from
  // where the orb is.
  orb->SetGravityScale(0);
  Steps(2);
  tether->SetEnabled(true);  // a rod to the world point above, as long as it finds it
  ASSERT_NE(tether->Box2DJoint(), nullptr);
  // Pushes the orb up, toward its anchor. A rope would go slack and let it rise; a rod keeps its
  // length, so y stays at 5.
  orb->SetGravityScale(-1);
  RunSeconds(0.4);
  EXPECT_NEAR(world.Object("Orb").Position().y, 5, 0.02f);
  tether->SetEnabled(false);
  RunSeconds(0.4);
  // With the joint off the same push lifts the orb, which proves that the rod was what held it.
  EXPECT_GT(world.Object("Orb").Position().y, 5.2f);
}

TEST_F(Bodies, CollidersFollowTheNearestBodyAsBodiesComeGoAndObjectsMove) {
  ASSERT_TRUE(world.Load("physics_flip.json"));
  engine::Scene& scene = world.Scene();
  Physics().SetGravity({0, -10});
  scene.BeginBuild();
  engine::GameObject* crate = scene.CreateObject("Crate");
  crate->SetPosition({0, 10, 0});
  auto* box = crate->AddComponent<engine::BoxCollider>();  // before its body on purpose
  auto* body = crate->AddComponent<PhysicsBody>();
  // The handle has no body of its own, so its knob belongs to the nearest one above it, the
  // crate's.
  engine::GameObject* handle = scene.CreateObject("Handle", crate);
  handle->SetLocalPosition({0, 1, 0});
  auto* knob = handle->AddComponent<engine::CircleCollider>();
  engine::GameObject* label = scene.CreateObject("Label");
  label->SetPosition({5, 10, 0});
  auto* labelBox = label->AddComponent<engine::BoxCollider>();
  scene.EndBuild();

  EXPECT_EQ(box->AttachedBody(), body);
  EXPECT_EQ(knob->AttachedBody(), body);
  EXPECT_EQ(labelBox->AttachedBody(), nullptr);
  // At density 1 the box weighs 1 x 1 = 1 and the circle of radius 0.5 about 0.785, so the body
  // has about 1.785.
  EXPECT_NEAR(body->Mass(), 1 + 3.14159f * 0.25f, 1e-3);  // the box and the knob

  body->SetEnabled(false);  // the colliders stay where they are, on static bodies of their own
  EXPECT_EQ(box->AttachedBody(), nullptr);
  EXPECT_EQ(knob->AttachedBody(), nullptr);
  RunSeconds(0.2);
  EXPECT_EQ(crate->Position().y, 10);
  // The crate stands at 10 and the handle 1 above it, so the knob must still be found at 11.
  EXPECT_TRUE(knob->OverlapPoint({0, 11}));

  body->SetEnabled(true);
  EXPECT_EQ(knob->AttachedBody(), body);
  RunSeconds(0.2);
  EXPECT_LT(crate->Position().y, 9.9f);  // falling again
  EXPECT_TRUE(knob->OverlapPoint(handle->Position().XY()));

  label->SetParent(crate);  // taken along by the crate's body from the next step
  Steps(1);
  EXPECT_EQ(labelBox->AttachedBody(), body);
  float y = label->Position().y;
  RunSeconds(0.1);
  EXPECT_LT(label->Position().y, y);
  // The shape must have moved along with the object, not stayed where the label was when it joined
  // the body.
  EXPECT_TRUE(labelBox->OverlapPoint(label->Position().XY()));
}

TEST_F(Bodies, AJointWithoutItsOwnBodyIsReportedOnce) {
  ASSERT_TRUE(world.Load("physics_flip.json"));
  engine::Scene& scene = world.Scene();
  scene.BeginBuild();
  engine::GameObject* o = scene.CreateObject("Hinge");
  auto* joint = o->AddComponent<engine::FixedJoint>();
  scene.EndBuild();
  // Several steps, because a joint that complained on each of them would log three lines and not
  // one.
  Steps(3);
  EXPECT_EQ(joint->Box2DJoint(), nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "FixedJoint on Hinge: its object has no PhysicsBody"), 1u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(JointMotorField, ReadsBothKeysAndReportsStrangers) {
  std::vector<std::string> errors;
  engine::LoadContext ctx("scenes/Crane.json", &errors);
  engine::JointMotor motor;
  engine::FieldCodec<engine::JointMotor>::Read(nlohmann::json::parse(R"({"motorSpeed": -10})"), motor, ctx);
  EXPECT_EQ(motor.motorSpeed, -10);
  // A key that is absent leaves its field alone, so the torque keeps its default of 10000.
  EXPECT_EQ(motor.maxMotorTorque, 10000);
  EXPECT_TRUE(errors.empty());
  // An unknown key is reported through the context's error list, with its place in the document,
  // and does not throw.
  engine::FieldCodec<engine::JointMotor>::Read(nlohmann::json::parse(R"({"speed": 1})"), motor, ctx);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/speed: unknown key \"speed\" of a joint motor"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace physics_test
