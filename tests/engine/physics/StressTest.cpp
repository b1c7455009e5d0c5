/*
 * Stress test for changing the physics world from inside its own callbacks. A closed box is filled
 * with trigger areas, balls, child sensors and joints, and the receivers on them answer each
 * contact by altering a random object. Every receiver keeps a balance per other object, and a
 * mismatch raises a shared violation count. After 400 frames the test requires no violations and
 * plenty of traffic, then switches the colliders off and checks that the balances return to zero.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/ClassBuilder.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/support/TestClasses.h"

namespace physics_test {

// Changes the world at random from inside every contact hook, and checks that what it hears
// pairs up: never two enters without an exit between them.
class Chaos : public engine::Component {
  ENGINE_CLASS(Chaos, engine::Component)

 public:
  // These two point at locals of the test, which sets them before any object exists. A hook
  // dereferences both without a check, so neither may be null while the scene runs.
  static inline std::mt19937* random = nullptr;
  static inline std::vector<engine::Ref<engine::GameObject>>* objects = nullptr;
  // The counts are static so that they survive the receivers, which can be destroyed during the
  // run.
  static inline int violations = 0;
  static inline int enters = 0, exits = 0, collisions = 0;
  std::map<std::string, int> inside;  // other collider's object → enters minus exits

  void OnDisabled() override { inside.clear(); }  // a disabled receiver misses exits
  void OnTriggerEnter(engine::Collider& other) override {
    // A first enter takes the balance from 0 to 1. A second one without an exit would make it 2
    // and count as a violation.
    if (++inside[other.Name()] != 1) ++violations;
    ++enters;
    // Mutate comes last in each hook because it may disable or destroy the very object whose hook
    // is running, and no member is touched after it.
    Mutate();
  }
  void OnTriggerStay(engine::Collider& other) override {
    // A name not seen before is created with 0, so a stay that no enter preceded is also a
    // violation.
    if (inside[other.Name()] != 1) ++violations;
    Mutate();
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (--inside[other.Name()] != 0) ++violations;
    ++exits;
    Mutate();
  }
  void OnCollisionBegin(const engine::Collision& c) override {
    // An earlier hook may have disabled or destroyed a collider whose collision was still waiting
    // for delivery. Such a collision must not arrive.
    if (!c.collider || !c.collider->IsActiveAndEnabled()) ++violations;
    ++collisions;
    Mutate();
  }

 private:
  void Mutate() {
    // The range has 41 values and only 0 to 10 do anything, so roughly one call in four attempts a
    // change.
    std::uniform_int_distribution<int> pick(0, 40);
    int action = pick(*random);
    engine::GameObject* target = (*objects)[static_cast<size_t>(pick(*random)) % objects->size()].Get();
    // The reference yields null once its object has been destroyed, and the list is never
    // compacted.
    if (!target) return;
    auto* body = target->GetComponent<engine::PhysicsBody>();
    auto* collider = target->GetComponent<engine::Collider>();
    auto* joint = target->GetComponent<engine::Joint>();
    switch (action) {
      case 0:
        if (collider) collider->SetEnabled(!collider->Enabled());
        break;
      case 1:
        if (body) body->SetSimulated(!body->Simulated());
        break;
      case 2:
        if (body) body->SetType(engine::PhysicsBody::BodyType::Static);
        break;
      case 3:
        if (body) body->SetType(engine::PhysicsBody::BodyType::Dynamic);
        break;
      case 4: target->SetActive(!target->ActiveSelf()); break;
      case 5:
        if (joint) joint->SetEnabled(!joint->Enabled());
        break;
      case 6:
        if (body) body->SetEnabled(!body->Enabled());
        break;
      case 7:
        if (collider) collider->SetTrigger(!collider->IsTrigger());
        break;
      case 8: target->SetLocalScale({-target->LocalScale().x, 1, 1}); break;
      case 9: target->SetLayer(target->Layer() == 0 ? engine::Layers::IndexOf("Enemy") : 0); break;
      case 10:
        // A second draw keeps destruction rare: 1/41 times 4/41, about one in 420 calls, so the
        // scene is not emptied early.
        if (pick(*random) < 4) target->GetScene().Destroy(target);
        break;
      default: break;
    }
  }
};
void Chaos::Describe(engine::ClassBuilder<Chaos>&) {}
TEST_REGISTER_CLASS(Chaos);

namespace {

class Stress : public PhysicsTest {};

TEST_F(Stress, ChangesFromInsideContactHooksKeepEveryPairBalanced) {
  ASSERT_TRUE(world.Load("physics_flip.json"));  // any scene: the test builds its own objects
  engine::Scene& scene = world.Scene();
  // The fixed seed makes the drawn sequence repeatable, so a failure can be run again.
  std::mt19937 random(20261222);
  std::vector<engine::Ref<engine::GameObject>> objects;
  Chaos::random = &random;
  Chaos::objects = &objects;
  Chaos::violations = Chaos::enters = Chaos::exits = Chaos::collisions = 0;
  Physics().SetGravity({0, -10});

  scene.BeginBuild();
  // The walls' inner faces are at -5.5 and 5.5, and the floor is wide enough to close the corners.
  // Walls and floor are kept out of the objects list, so no mutation can open the box.
  for (float x : {-6.0f, 6.0f}) {
    engine::GameObject* wall = scene.CreateObject("Wall " + std::to_string(x));
    wall->SetPosition({x, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 20});
  }
  engine::GameObject* floor = scene.CreateObject("Floor");
  floor->SetPosition({0, -6, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({14, 1});
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* area = scene.CreateObject("Area " + std::to_string(i));
    // The areas are 1.2 wide and 1.3 apart, which leaves a gap of 0.1 between columns, and their
    // heights cycle through -3, -2 and -1.
    area->SetPosition({-4.5f + 1.3f * static_cast<float>(i), -3.0f + static_cast<float>(i % 3), 0});
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetSize({1.2f, 1.2f});
    box->SetTrigger(true);
    area->AddComponent<Chaos>();
    objects.emplace_back(area);
  }
  engine::GameObject* previous = nullptr;
  for (int i = 0; i < 40; ++i) {
    engine::GameObject* ball = scene.CreateObject("Ball " + std::to_string(i));
    ball->SetPosition({-5 + 0.25f * static_cast<float>(i % 40), 2.0f + 0.6f * static_cast<float>(i % 7), 0});
    auto* body = ball->AddComponent<engine::PhysicsBody>();
    ball->AddComponent<engine::CircleCollider>();
    ball->AddComponent<Chaos>();
    // Every fifth ball gets a child with a trigger but no body of its own, so receivers sit on
    // both parent and child.
    if (i % 5 == 0) {
      engine::GameObject* hand = scene.CreateObject("Hand " + std::to_string(i), ball);
      hand->SetLocalPosition({0.6f, 0, 0});
      auto* sensor = hand->AddComponent<engine::CapsuleCollider>();
      sensor->SetTrigger(true);
      hand->AddComponent<Chaos>();
      objects.emplace_back(hand);
    }
    // Balls 1, 5, 9 and so on are tied to the ball created just before them.
    if (previous && i % 4 == 1) {
      auto* joint = ball->AddComponent<engine::DistanceJoint>();
      joint->SetConnectedBody(previous->GetComponent<engine::PhysicsBody>());
    }
    // Balls 3, 12, 21, 30 and 39 get a joint that can break, so joints also vanish without a
    // mutation. Ball 21 has both kinds.
    if (i % 9 == 3) ball->AddComponent<engine::FixedJoint>()->breakTorque = 5;
    (void)body;
    objects.emplace_back(ball);
    previous = ball;
  }
  scene.EndBuild();

  for (int frame = 0; frame < 400; ++frame) {
    world.RunOneFrame(engine::Time::PhysicsStep());
    // Bring some of it back, so that the mutations go on finding things to change.
    if (frame % 10 == 0)
      for (auto& ref : objects)
        if (engine::GameObject* o = ref.Get(); o && !o->ActiveSelf()) o->SetActive(true);
  }
  EXPECT_EQ(Chaos::violations, 0);
  // The run really churned: many pairs came and went.
  EXPECT_GT(Chaos::enters, 100) << Chaos::exits << " exits, " << Chaos::collisions << " collisions";
  EXPECT_GT(Chaos::collisions, 100);

  // With everything switched off, no pair is left and every live receiver heard its exits.
  for (auto& ref : objects)
    if (engine::GameObject* o = ref.Get())
      if (auto* c = o->GetComponent<engine::Collider>()) c->SetEnabled(false);
  // No step runs after the switching off, so the pairs must end at once and not at the next step.
  EXPECT_EQ(Physics().TriggerPairCount(), 0u);
  for (auto& ref : objects) {
    engine::GameObject* o = ref.Get();
    auto* chaos = o ? o->GetComponent<Chaos>() : nullptr;
    // Receivers that are off are skipped, as they cannot hear exits.
    if (!chaos || !chaos->IsActiveAndEnabled()) continue;
    for (const auto& [other, count] : chaos->inside) EXPECT_EQ(count, 0) << o->Name() << " / " << other;
  }
  // Checked again because the exits caused by the switching off ran the hooks too.
  EXPECT_EQ(Chaos::violations, 0);
}

}  // namespace
}  // namespace physics_test
