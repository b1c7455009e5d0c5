#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ClassBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/ComboPlayer.h"
#include "tests/support/TestWorld.h"

namespace player_test {

// Takes "AddDamage" with an integer, the way enemies do, and counts the hits.
class DamageTaker : public engine::Component {
  ENGINE_CLASS(DamageTaker, engine::Component)
 public:
  int hits = 0;
  int total = 0;
  void AddDamage(int amount) {
    ++hits;
    total += amount;
  }
};

// The player fixture: ground, a high ledge, a pond, the HUD with the axe counter, the throw
// button and the joystick, the player and a practice dummy. One physics step per frame.
class PlayerWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    engine::Input::Reset();
    // Input given between frames would be cleared by the frame's start: it goes in with the
    // frame's input poll instead, as device input does.
    world.runtime.SetInputPoller([this] {
      for (auto& feed : pendingInput) feed();
      pendingInput.clear();
    });
    ASSERT_TRUE(world.Load("player_world.json"));
    player = &world.Object("Player");
    combo = player->GetComponent<game::ComboPlayer>();
    body = player->GetComponent<engine::PhysicsBody>();
    animator = player->GetComponent<engine::Animator>();
    RunSeconds(0.6);  // settle on the ground
  }
  void TearDown() override { engine::Input::Reset(); }

  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  void Button(const char* name, bool down) {
    pendingInput.push_back([id = engine::Intern(name), down] { engine::Input::SetButton(id, down); });
  }
  void Key(engine::Key key, bool down) {
    pendingInput.push_back([key, down] { engine::Input::SetKey(key, down); });
  }
  void Axis(float value) {
    pendingInput.push_back([value] { engine::Input::SetAxis(engine::Intern("Horizontal"), value); });
  }
  // Goes down on the next frame and up on the one after.
  void TapButton(const char* name) {
    Button(name, true);
    RunOneFrame();
    Button(name, false);
  }
  void TapKey(engine::Key key) {
    Key(key, true);
    RunOneFrame();
    Key(key, false);
  }
  void PlaceAt(engine::Vec2 p) {
    body->MovePosition(p);
    body->SetVelocity({0, 0});
  }
  std::string State() const { return engine::NameText(animator->CurrentStateName()); }

  testing_support::TestWorld world;
  std::vector<std::function<void()>> pendingInput;
  engine::GameObject* player = nullptr;
  game::ComboPlayer* combo = nullptr;
  engine::PhysicsBody* body = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace player_test
