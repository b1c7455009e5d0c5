#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using engine::Key;

TEST_F(PlayerWorld, SettlesOnTheGroundFacingRight) {
  EXPECT_TRUE(combo->_isGrounded);
  EXPECT_FALSE(combo->_isWater);
  EXPECT_TRUE(combo->_facingRight);
  EXPECT_EQ(game::ComboPlayer::instance.Get(), combo);
  EXPECT_NEAR(body->Velocity().y, 0, 1e-3);
}

TEST_F(PlayerWorld, JoystickThresholdsGiveWholeDirections) {
  struct Case {
    float stick;
    float move;
  };
  for (Case c :
       {Case{0.1f, 1}, Case{-0.1f, -1}, Case{0.0999f, 0}, Case{-0.0999f, 0}, Case{0.6f, 1}, Case{-1, -1}, Case{0, 0}}) {
    engine::Input::SetScriptedJoystick(c.stick);
    RunOneFrame();
    EXPECT_EQ(combo->horizontalMove, c.move) << "stick " << c.stick;
    EXPECT_EQ(combo->_movemenTest, engine::Vec2(c.move, 0));
  }
}

TEST_F(PlayerWorld, AnyInputMovesAtFullSpeedInEitherMode) {
  Axis(0.3f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.5f);
  Axis(0);
  combo->teclado = false;
  engine::Input::SetScriptedJoystick(-0.4f);
  RunFrames(3);
  EXPECT_FLOAT_EQ(body->Velocity().x, -2.5f);
  EXPECT_FALSE(combo->_facingRight);
  EXPECT_LT(player->LocalScale().x, 0);
}

TEST_F(PlayerWorld, KeyboardFlipsMirrorTheCharacter) {
  Axis(-1);
  RunOneFrame();
  EXPECT_FALSE(combo->_facingRight);
  EXPECT_FLOAT_EQ(player->LocalScale().x, -1);
  RunFrames(2);  // holding the key does not flip back
  EXPECT_FLOAT_EQ(player->LocalScale().x, -1);
  Axis(1);
  RunOneFrame();
  EXPECT_TRUE(combo->_facingRight);
  EXPECT_FLOAT_EQ(player->LocalScale().x, 1);
}

TEST_F(PlayerWorld, GroundJumpIsAnImpulseAndTheDoubleJumpSetsTheVelocityOnce) {
  // Input is read after the frame's physics steps, so the frame ends with the jump's speed.
  TapButton("Jump");
  EXPECT_FLOAT_EQ(body->Velocity().y, 2.5f / body->Mass());
  RunSeconds(0.2);
  ASSERT_FALSE(combo->_isGrounded);
  TapKey(Key::Space);
  EXPECT_TRUE(combo->_dobleSalto);
  EXPECT_FLOAT_EQ(body->Velocity().y, 4);  // set exactly, whatever the velocity was
  RunSeconds(0.1);
  const float before = body->Velocity().y;
  TapKey(Key::Space);  // spent until the next ground contact
  EXPECT_LT(body->Velocity().y, before);
  RunSeconds(3);
  EXPECT_TRUE(combo->_isGrounded);
  EXPECT_FALSE(combo->_dobleSalto);
}

// A controller has no space key: its A gives "AirJump" besides "Jump", and that is its double
// jump; "Jump" alone (W, Up) stays a ground jump.
TEST_F(PlayerWorld, TheControllersAirJumpButtonIsTheDoubleJump) {
  TapButton("Jump");
  RunSeconds(0.2);
  ASSERT_FALSE(combo->_isGrounded);
  const float falling = body->Velocity().y;
  TapButton("Jump");
  EXPECT_FALSE(combo->_dobleSalto);
  EXPECT_LT(body->Velocity().y, falling);
  TapButton("AirJump");
  EXPECT_TRUE(combo->_dobleSalto);
  EXPECT_FLOAT_EQ(body->Velocity().y, 4);
}

TEST_F(PlayerWorld, WalkingOffALedgeKeepsTheDoubleJump) {
  PlaceAt({32, 5});
  RunSeconds(0.4);
  ASSERT_TRUE(combo->_isGrounded);
  Axis(1);
  RunSeconds(0.8);  // off the right edge at 2.5 units per second
  Axis(0);
  ASSERT_FALSE(combo->_isGrounded);
  EXPECT_FALSE(combo->_dobleSalto);
  TapKey(Key::Space);
  EXPECT_TRUE(combo->_dobleSalto);
  EXPECT_FLOAT_EQ(body->Velocity().y, 4);
}

TEST_F(PlayerWorld, SwimStrokesHaveNoLimitAndBothInputsInOneFrameCountTwice) {
  PlaceAt({-12, 1});
  RunSeconds(0.4);
  ASSERT_TRUE(combo->_isWater);
  ASSERT_TRUE(combo->_isGrounded);
  // On the pond's floor: the button gives a ground jump and a stroke.
  const float impulseSpeed = 2.5f / body->Mass();
  TapButton("Jump");
  EXPECT_NEAR(body->Velocity().y, 2 * impulseSpeed, 1e-4);

  RunFrames(8);
  ASSERT_TRUE(combo->_isWater);
  ASSERT_FALSE(combo->_isGrounded);
  ASSERT_FALSE(combo->_dobleSalto);
  // Button and key together, afloat with the double jump unspent: the double jump sets 4,
  // then the two strokes add theirs.
  Button("Jump", true);
  Key(Key::Space, true);
  RunOneFrame();
  EXPECT_NEAR(body->Velocity().y, 4 + 2 * impulseSpeed, 1e-4);
  EXPECT_TRUE(combo->_dobleSalto);
}

TEST_F(PlayerWorld, JumpMethodStrokesOnlyInWater) {
  combo->Jump();
  RunOneFrame();
  EXPECT_NEAR(body->Velocity().y, 0, 1e-3);
  EXPECT_FALSE(combo->_dobleSalto);

  PlaceAt({-12, 3});
  RunOneFrame();
  ASSERT_TRUE(combo->_isWater);
  ASSERT_FALSE(combo->_isGrounded);
  combo->Jump();  // impulse, then the unspent double jump overrides it with 4
  EXPECT_FLOAT_EQ(body->Velocity().y, 4);
  EXPECT_TRUE(combo->_dobleSalto);
}

TEST_F(PlayerWorld, LongIdleFiresWhenTheTimerReachesItsTimeAndThenEveryFrame) {
  combo->longIdleTime = 0.5f;
  combo->_longIdleTimer = 0;
  const engine::NameId longIdle = engine::Intern("LongIdle");
  int firstFrame = -1;
  for (int i = 0; i < 40 && firstFrame < 0; ++i) {
    RunOneFrame();
    if (animator->IsTriggerSet(longIdle) || State() == "LongIdle") firstFrame = i;
  }
  ASSERT_GE(firstFrame, 0);
  // 0.5 s of idle at 0.02 s a frame is 25 frames.
  EXPECT_NEAR(firstFrame, 24, 1);
  // The timer is not reset: the trigger keeps coming while a state tagged "Idle" lasts.
  animator->Play("Idle");
  animator->ResetTrigger(longIdle);
  RunOneFrame();
  EXPECT_GE(combo->_longIdleTimer, 0.5f);
  // Any other state resets it.
  animator->Play("TakeDamage");
  RunOneFrame();
  EXPECT_EQ(combo->_longIdleTimer, 0);
}

TEST_F(PlayerWorld, AnAttackFreezesKeyboardMovementButNotTheJoystickFlip) {
  Axis(1);
  RunFrames(3);
  animator->Play("Attack1");
  RunOneFrame();
  ASSERT_TRUE(combo->_isAttacking);
  Axis(-1);
  RunFrames(2);
  EXPECT_EQ(combo->_movement, engine::Vec2(1, 0));
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.5f);
  EXPECT_TRUE(combo->_facingRight);

  engine::Input::SetScriptedJoystick(-1);
  RunFrames(2);  // read in one frame, acted on by the next frame's physics step
  EXPECT_FALSE(combo->_facingRight);
  EXPECT_FLOAT_EQ(body->Velocity().x, 2.5f);  // still sliding on the frozen keyboard vector
}

TEST_F(PlayerWorld, TheLastControllerCreatedIsTheInstance) {
  engine::GameObject* second = world.Scene().CreateObject("Second");
  second->AddComponent<engine::PhysicsBody>();
  second->AddComponent<engine::Animator>();
  auto* other = second->AddComponent<game::ComboPlayer>();
  EXPECT_EQ(game::ComboPlayer::instance.Get(), other);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Second#ComboPlayer: groundCheck is not set"));
  RunFrames(2);  // a controller without its references neither crashes nor moves
}

}  // namespace
}  // namespace player_test
