/*
 * Checks the on-screen buttons and the opening zone that hides them. Pointer events are queued and
 * delivered in the frame's input poll, the button component turns a press into a flag, and the
 * jump component acts on that flag in the same frame. The outcome is read from the body's
 * velocity, from the lines written to the log and from the stored flag. Each test loads the scene
 * itself, so that stored values can be set beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Store.h"
#include "game/player/BotonPress.h"
#include "game/player/BotonPress2.h"
#include "game/player/Jump.h"
#include "tests/support/TestWorld.h"

namespace player_test {
namespace {

using engine::LogLevel;

class Touch : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  // Pointer presses arrive with the frame's input, as the UI delivers them.
  void SetUp() override {
    world.runtime.SetInputPoller([this] {
      for (auto& feed : pendingInput) feed();
      pendingInput.clear();
    });
  }
  // A negative flag writes nothing to the store. Any other value has to be written before the
  // scene loads, because the opening zone has already used it by the time loading ends.
  void Load(int storedOpeningFlag = -1) {
    if (storedOpeningFlag >= 0) engine::Store::Get().SetInt("inicioBotonesOff", storedOpeningFlag);
    ASSERT_TRUE(world.Load("player_touch.json"));
    body = world.Object("Player").GetComponent<engine::PhysicsBody>();
    jump = world.Object("Player").GetComponent<game::Jump>();
    button = world.Object("HUD/Saltar").GetComponent<game::BotonPress2>();
  }
  void Pointer(const char* path, engine::PointerPhase phase) {
    // The object is looked up when the frame polls its input, not when the event is queued. Only
    // the pointer to the path is kept, so the text must outlive that frame, as string literals do.
    pendingInput.push_back(
        [this, path, phase] { world.Scene().DeliverPointer(world.Object(path), phase, engine::PointerEvent{}); });
  }
  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  size_t Logged(const char* line) const { return engine::Log::Count(LogLevel::Info, line); }
  void MoveTo(engine::Vec2 p) {
    // The two frames after the move let the zones notice that the body has entered or left.
    body->MovePosition(p);
    RunFrames(2);
  }

  testing_support::TestWorld world;
  std::vector<std::function<void()>> pendingInput;
  engine::PhysicsBody* body = nullptr;
  game::Jump* jump = nullptr;
  game::BotonPress2* button = nullptr;
};

TEST_F(Touch, APressIsSeenByExactlyOneFrameHoweverLongItIsHeld) {
  Load();
  RunSeconds(0.2);
  Pointer("HUD/Saltar", engine::PointerPhase::Down);
  RunOneFrame();
  EXPECT_EQ(Logged("Botón presionado"), 1u);
  EXPECT_EQ(Logged("saltoBasico"), 1u);
  EXPECT_FALSE(button->IsButtonPressed()) << "cleared after the frame's per-frame hooks";
  // No Up is sent during these 30 frames. If the press were seen again, it would show as a second
  // saltoBasico, or as a DobleSalto while the player is in the air.
  RunSeconds(0.6);  // still held
  EXPECT_EQ(Logged("saltoBasico"), 1u);
  EXPECT_EQ(Logged("DobleSalto"), 0u) << "one tap, one jump";
  EXPECT_EQ(Logged("Botón presionado"), 1u);
}

TEST_F(Touch, GroundJumpThenOneDoubleJumpThenNothingUntilLanding) {
  Load();
  RunSeconds(0.2);
  // If the jump were added to the falling speed, the result would be 10 - 3 = 7 and not the 10
  // expected below.
  body->SetVelocity({0, -3});  // the jump ignores the vertical velocity it had
  Pointer("HUD/Saltar", engine::PointerPhase::Down);
  RunOneFrame();
  EXPECT_FLOAT_EQ(body->Velocity().y, 10);
  Pointer("HUD/Saltar", engine::PointerPhase::Up);
  RunSeconds(0.4);
  // On the ground the next press would be another basic jump, so the rest of the test only makes
  // sense in the air.
  ASSERT_FALSE(jump->isGrounded);
  Pointer("HUD/Saltar", engine::PointerPhase::Down);
  RunOneFrame();
  EXPECT_EQ(Logged("DobleSalto"), 1u);
  EXPECT_FLOAT_EQ(body->Velocity().y, 8);
  EXPECT_FALSE(jump->doubleJumpAvailable);
  Pointer("HUD/Saltar", engine::PointerPhase::Up);
  RunFrames(2);
  // This is the double jump's 8 less two frames of gravity. A third jump would raise the speed,
  // while an ignored press lets it keep falling.
  const float before = body->Velocity().y;
  Pointer("HUD/Saltar", engine::PointerPhase::Down);
  RunOneFrame();
  EXPECT_EQ(Logged("DobleSalto"), 1u);
  EXPECT_EQ(Logged("saltoBasico"), 1u);
  EXPECT_LT(body->Velocity().y, before);
}

TEST_F(Touch, AnotherPressWhileTheResetIsPendingIsIgnored) {
  Load();
  RunFrames(2);
  button->OnPointerDown({});  // delivered after the frame: the next frame's hooks see it
  // The first press has not been cleared by a frame yet, so this one is dropped and logs nothing.
  // Once a frame has run, the press further down counts again.
  button->OnPointerDown({});
  EXPECT_EQ(Logged("Botón presionado"), 1u);
  RunOneFrame();
  EXPECT_FALSE(button->IsButtonPressed());
  button->OnPointerDown({});
  EXPECT_EQ(Logged("Botón presionado"), 2u);
}

TEST_F(Touch, BotonPressReportsWhileHeld) {
  Load();
  auto* hold = world.Object("HUD/Interactuar").GetComponent<game::BotonPress>();
  Pointer("HUD/Interactuar", engine::PointerPhase::Down);
  RunSeconds(0.1);
  // Unlike the jump button's one-frame flag, this one is still set after five frames and clears
  // only with the Up.
  EXPECT_TRUE(hold->_bottonPressed);
  Pointer("HUD/Interactuar", engine::PointerPhase::Up);
  RunOneFrame();
  EXPECT_FALSE(hold->_bottonPressed);
}

TEST_F(Touch, TheOpeningZoneHidesTheControlsAndIsGoneOnceLeft) {
  // No flag is written here, since a stored 1 would switch the zone off before the player could
  // enter it.
  Load();
  MoveTo({-10, 1});
  EXPECT_FALSE(world.Object("HUD/Saltar").ActiveSelf());
  EXPECT_FALSE(world.Object("HUD/Atacar").ActiveSelf());
  EXPECT_FALSE(world.Object("HUD/Stick").ActiveSelf());
  EXPECT_TRUE(world.Object("HUD/Interactuar").ActiveSelf());
  MoveTo({0, 1});
  // Leaving the zone stores the 1 that keeps it switched off in later loads, as the next test
  // shows.
  EXPECT_EQ(engine::Store::Get().GetInt("inicioBotonesOff"), 1);
  EXPECT_FALSE(world.Object("Inicio").ActiveSelf());
  EXPECT_FALSE(world.Object("HUD/Saltar").ActiveSelf()) << "the zone does not bring them back";
}

TEST(OpeningZone, IsActiveUnlessTheStoredFlagIsOne) {
  // Here -1 stands for a key that is not written, and 2 shows that only an exact 1 switches the
  // zone off, not just any value other than zero.
  for (int stored : {-1, 0, 1, 2}) {
    testing_support::TestWorld fresh;
    if (stored >= 0) engine::Store::Get().SetInt("inicioBotonesOff", stored);
    ASSERT_TRUE(fresh.Load("player_touch.json"));
    EXPECT_EQ(fresh.Object("Inicio").ActiveSelf(), stored != 1) << "stored " << stored;
  }
}

}  // namespace
}  // namespace player_test
