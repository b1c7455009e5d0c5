#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/EventHook.h"
#include "tests/support/TestWorld.h"

namespace bosses_test {

// Listens to the scene's dialogue manager: the game time of every conversation's start and end.
class ConversationWatch : public engine::Component {
  ENGINE_CLASS(ConversationWatch, engine::Component)
 public:
  std::vector<double> started, ended;
  void Started() { started.push_back(engine::Time::Now()); }
  void Ended() { ended.push_back(engine::Time::Now()); }
  // Binds itself to the manager's start and end hooks.
  static ConversationWatch* On(engine::GameObject& manager);
};

// A fixture scene of tests/fixtures built from the game's own templates and art, run at one
// physics step per frame.
class BossWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  bool Load(const char* fixture) { return world.Load(std::string(PLATFORMER_FIXTURES_DIR) + "/" + fixture); }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  // Runs until `seconds` of game time have passed (one frame at least).
  void RunGameSeconds(double seconds) {
    const double end = engine::Time::Now() + seconds - 1e-6;
    do world.RunOneFrame(kDt);
    while (engine::Time::Now() < end);
  }
  engine::GameObject& Object(const std::string& path) { return world.Object(path); }
  engine::GameObject* Find(const std::string& path) { return world.Scene().FindPath(path); }
  bool Active(const std::string& path) {
    engine::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  // Puts a body (or a plain object) at a point, at rest.
  void Place(engine::GameObject& o, engine::Vec2 p) {
    if (auto* body = o.GetComponent<engine::PhysicsBody>()) {
      body->MovePosition(p);
      body->SetVelocity({0, 0});
    } else {
      o.SetPosition(p);
    }
  }
  std::string State(engine::GameObject& o) {
    return engine::NameText(o.GetComponent<engine::Animator>()->CurrentStateName());
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      n += o.Name() == name && !o.IsBeingDestroyed();
      return true;
    });
    return n;
  }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
};

}  // namespace bosses_test
