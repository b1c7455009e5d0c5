#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UIGraphic.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace game_tests {

// The economy fixture scene, loaded and past its first frame.
class EconomyWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load("economy_world.json"));
    world.RunOneFrame();
  }
  // Teleports an object and lets physics report what it now touches.
  void Put(const std::string& path, engine::Vec3 p, int frames = 3) {
    world.Object(path).SetPosition(p);
    world.RunFrames(frames);
  }
  const std::string& Label(const std::string& path) {
    return world.Object(path).GetComponent<engine::UIText>()->Text();
  }
  bool Shown(const std::string& path) { return world.Object(path).ActiveSelf(); }
  bool Exists(const std::string& path) { return world.Scene().FindPath(path) != nullptr; }
  engine::Store& Store() { return sandbox.Store(); }

  testing_support::TestWorld world;
  StoreSandbox sandbox;
};

}  // namespace game_tests
