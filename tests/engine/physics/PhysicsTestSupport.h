#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

// Records the contact hooks of its object with the physics step they came in.
class ContactRecorder : public engine::Component {
  ENGINE_CLASS(ContactRecorder, engine::Component)

 public:
  struct Entry {
    std::string what;  // "enter Mover", "stay Mover", "exit Mover", "collision Floor"
    int step;
    engine::Collision collision;
  };
  std::vector<Entry> entries;
  int steps = 0;
  // When set, the enter hook disables the collider that entered.
  bool disableOnEnter = false;

  int Count(const std::string& what) const;
  const Entry* First(const std::string& what) const;

  void OnPhysicsStep() override { ++steps; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionBegin(const engine::Collision& c) override;
};

// Loads the project's layers and collision matrix once per test.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::LoadPhysicsSettings(PLATFORMER_CONTENT_DIR "/physics.json", errors))
        << (errors.empty() ? "" : errors.front());
    engine::Time::SetPhysicsStep(0.02f);
  }
  void TearDown() override { engine::Time::SetPhysicsStep(engine::Time::kDefaultPhysicsStep); }

  engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Of(world.Scene()); }
  static engine::LayerMask Mask(const char* layer) { return engine::LayerMask::Of(engine::Layers::IndexOf(layer)); }
  // Runs whole physics steps: frames of exactly one step each.
  void Steps(int n) { world.RunFrames(n, engine::Time::PhysicsStep()); }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, engine::Time::PhysicsStep()); }

  testing_support::TestWorld world;
};

}  // namespace physics_test
