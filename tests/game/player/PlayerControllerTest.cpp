/*
 * Drives the player controller with simulated buttons, keys and axis values, and checks the
 * resulting velocity, animator state and axe count. Input is not applied when a test asks for it:
 * it waits in a queue that the next frame's input poll empties, so a frame has to run before it
 * has any effect. Input state is shared by the whole program and is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace player_test {
namespace {

class Alternate : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    engine::Input::Reset();
    // Each queued entry is applied once, inside the poll, and then dropped. Input set between
    // frames would be cleared when the next frame starts.
    world.runtime.SetInputPoller([this] {
      for (auto& feed : pendingInput) feed();
      pendingInput.clear();
    });
    ASSERT_TRUE(world.Load("player_alternate.json"));
    engine::GameObject& player = world.Object("Player");
    controller = player.GetComponent<game::PlayerController>();
    body = player.GetComponent<engine::PhysicsBody>();
    animator = player.GetComponent<engine::Animator>();
    // At 0.02 s a frame this is 30 frames, enough for the player to come to rest on the ground,
    // which the first test asserts before it moves.
    RunSeconds(0.6);
  }
  void TearDown() override { engine::Input::Reset(); }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  // Runs one frame with the button down and only queues the release, so the button is still down
  // on return and goes up in the next frame that is run.
  void Tap(const char* button) {
    const engine::NameId id = engine::Intern(button);
    pendingInput.push_back([id] { engine::Input::SetButton(id, true); });
    RunOneFrame();
    pendingInput.push_back([id] { engine::Input::SetButton(id, false); });
  }
  void TapSpace() {
    pendingInput.push_back([] { engine::Input::SetKey(engine::Key::Space, true); });
    RunOneFrame();
    pendingInput.push_back([] { engine::Input::SetKey(engine::Key::Space, false); });
  }
  void Axis(float h) {
    pendingInput.push_back([h] { engine::Input::SetAxis(engine::Intern("Horizontal"), h); });
  }
  std::string State() const { return engine::NameText(animator->CurrentStateName()); }
  // Null when no axe is in the scene, which the axe test uses to show that nothing was thrown.
  engine::GameObject* Axe() { return world.Scene().Find("Hacha(Clone)"); }

  testing_support::TestWorld world;
  std::vector<std::function<void()>> pendingInput;
  game::PlayerController* controller = nullptr;
  engine::PhysicsBody* body = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(Alternate, WalksJumpsAndAttacksOnTheGround) {
  ASSERT_TRUE(controller->_isGrounded);
  Axis(1);
  RunFrames(2);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.5f);
  EXPECT_FALSE(animator->GetBool("Idle"));
  Axis(0);
  RunFrames(2);
  EXPECT_TRUE(animator->GetBool("Idle"));
  Tap("Fire1");
  RunOneFrame();
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(controller->_isAttacking);
}

TEST_F(Alternate, DuringAnAttackTheBodyKeepsItsVelocityAndOnlyJumpAndFire1AreIgnored) {
  Axis(1);
  RunFrames(2);
  Tap("Jump");
  const float jumpSpeed = body->Velocity().y;
  // The first jump must leave more than 4, so that the exact 4 after the double jump shows a newly
  // set speed and not the first one added to.
  ASSERT_GT(jumpSpeed, 4);
  // The state is entered directly, so the attack begins in mid-air without a Fire1 press; the
  // controller's flag is checked one frame later.
  animator->Play("Attack");
  RunOneFrame();
  ASSERT_TRUE(controller->_isAttacking);
  Axis(-1);
  RunOneFrame();
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.5f) << "no sideways control during the attack";
  // The new axis value of -1 is not even taken into _movement, which still holds the 1 from before
  // the attack.
  EXPECT_EQ(controller->_movement, engine::Vec2(1, 0));

  TapSpace();  // the double jump still works
  EXPECT_FLOAT_EQ(body->Velocity().y, 4);
  EXPECT_TRUE(controller->_dobleSalto);
}

TEST_F(Alternate, JumpIsIgnoredDuringAnAttackOnTheGround) {
  animator->Play("Attack");
  RunOneFrame();
  ASSERT_TRUE(controller->_isAttacking);
  Tap("Jump");
  EXPECT_NEAR(body->Velocity().y, 0, 1e-3);
  Tap("Fire1");
  // The state is Attack whether or not the press got through, so the trigger is checked instead.
  EXPECT_FALSE(animator->IsTriggerSet(engine::Intern("Attack")));
}

TEST_F(Alternate, TheAxeGoesUpAtAnAngleAndOnlyWhileAxesAreLeft) {
  Tap("Fire2");
  EXPECT_EQ(Axe(), nullptr);
  EXPECT_NE(State(), "LanzarHacha");

  game::ScoreManagerHachas::instance->ChangeScoreHachas(1);
  Tap("Fire2");
  EXPECT_EQ(State(), "LanzarHacha");
  // One axe was added and one thrown, so a count of 0 also shows that the first Fire2 was pressed
  // with none left.
  EXPECT_EQ(game::ScoreManagerHachas::instance->scoreHachas, 0);
  ASSERT_NE(Axe(), nullptr);
  RunOneFrame();
  auto* axeBody = Axe()->GetComponent<engine::PhysicsBody>();
  // The axe template floats (gravity scale 0), so its speed is the impulse over its mass.
  EXPECT_NEAR(axeBody->Velocity().x, 4 / axeBody->Mass(), 1e-3);
  // An impulse of 4 across and 2.8 up climbs at about 35 degrees whatever the mass; a mass of 2
  // would give speeds of 2 and 1.4.
  EXPECT_NEAR(axeBody->Velocity().y, 2.8f / axeBody->Mass(), 1e-3);
}

}  // namespace
}  // namespace player_test
