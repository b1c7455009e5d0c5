#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace game_tests {

// The world fixtures: a build list of a menu and four levels (tests/fixtures/world_build), and
// scenes outside it for the set-pieces, loaded by path.
class WorldBuild : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.runtime.LoadBuildList()); }
  // Loads a scene (a build index or a path) and lets it reach its first frame.
  void Load(const std::string& path) {
    ASSERT_TRUE(world.Load(path));
    world.RunOneFrame();
  }
  void Load(int buildIndex) {
    ASSERT_TRUE(world.runtime.LoadNow(buildIndex));
    world.RunOneFrame();
  }
  // Teleports an object and lets physics report what it now touches.
  void Put(const std::string& path, engine::Vec3 p, int frames = 3) {
    world.Object(path).SetPosition(p);
    world.RunFrames(frames);
  }
  void RunSeconds(double seconds) { world.RunSeconds(seconds); }
  bool Exists(const std::string& path) { return world.Scene().FindPath(path) != nullptr; }
  bool Shown(const std::string& path) { return world.Object(path).ActiveSelf(); }
  engine::Store& Store() { return sandbox.Store(); }
  size_t Loads(const std::string& scene) {
    size_t n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Info && line.text.rfind("scene loaded: " + scene + " (", 0) == 0) ++n;
    return n;
  }

  testing_support::TestWorld world{std::string(PLATFORMER_FIXTURES_DIR) + "/world_build"};
  StoreSandbox sandbox;
};

}  // namespace game_tests
