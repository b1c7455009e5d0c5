/*
 * Provides the fixture the enemy tests derive from, and a component that records the damage the
 * player takes. A test calls Load first, then moves objects with Put or strikes them with Hit,
 * runs frames, and reads the outcome from animators, the log, the store or Wounds. The helpers
 * that return a component dereference it unchecked, so the object named must carry one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace enemies_test {

// Stands in for the player's health: takes "AddDamage" with a float, as the player does, and
// keeps every amount.
class Wounds : public engine::Component {
  ENGINE_CLASS(Wounds, engine::Component)
 public:
  std::vector<float> hits;
  void AddDamage(float amount) { hits.push_back(amount); }
  float Total() const {
    float sum = 0;
    for (float h : hits) sum += h;
    return sum;
  }
};

// A fixture scene of tests/fixtures over the game's own content (templates, controllers and
// layers), run at the game's 60 frames per second.
class EnemyWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  // Error lines are reported before the load result is asserted, so a failed load shows its
  // causes. The log is then cleared, and later counts cover only what the test itself brings
  // about.
  void Load(const std::string& fixture) {
    const bool loaded = world.Load(std::string(PLATFORMER_FIXTURES_DIR) + "/" + fixture);
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    ASSERT_TRUE(loaded);
    engine::Log::Clear();
  }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  engine::GameObject& Object(const std::string& path) { return world.Object(path); }
  bool Exists(const std::string& path) { return world.Scene().FindPath(path) != nullptr; }
  // Teleports an object and lets physics report what it now touches.
  void Put(const std::string& path, engine::Vec2 p, int frames = 2) {
    Object(path).SetPosition({p, 0});
    RunFrames(frames);
  }
  // Runs no frame, so checks placed right after it see what the hit did at once.
  void Hit(const std::string& path, int amount = 1) {
    Object(path).SendMessageUpwards("AddDamage", engine::Value(amount));
  }
  engine::Animator& Anim(const std::string& path) { return *Object(path).GetComponent<engine::Animator>(); }
  std::string State(const std::string& path) { return engine::NameText(Anim(path).CurrentStateName()); }
  engine::Color Tint(const std::string& path) { return Object(path).GetComponent<engine::SpriteRenderer>()->color; }
  float X(const std::string& path) { return Object(path).Position().x; }
  float FacingX(const std::string& path) { return Object(path).LocalScale().x; }
  // Leaves out objects already marked for destruction, a mark that Exists does not look at.
  int Count(const std::string& name) {
    int n = 0;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      n += o.Name() == name && !o.IsBeingDestroyed();
      return true;
    });
    return n;
  }
  Wounds& PlayerWounds() { return *Object("Player").GetComponent<Wounds>(); }
  size_t LogCount(const std::string& line) { return engine::Log::Count(engine::LogLevel::Info, line); }
  engine::Store& Store() { return sandbox.Store(); }

  // Members are built in this order and destroyed in reverse, so the sandbox is set up after the
  // world and goes before it.
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
};

}  // namespace enemies_test
