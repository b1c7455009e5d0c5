/*
 * Checks that a dead player ignores every input device, picks nothing up and keeps its first cause
 * of death, which the game-over line must name. Input changes are queued with Feed and applied by
 * the poller during a later frame, so a test has to run at least one frame after feeding. The
 * tests kill the player by damage, lack of oxygen or a fall, and then read its position, the axe
 * stock and the HUD. A living player given the same walk serves as the control.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/UIGraphic.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/player/BotonPress2.h"
#include "game/player/ComboPlayer.h"
#include "game/vitals/PlayerHealth.h"
#include "tests/support/TestWorld.h"

namespace player_test {
namespace {

constexpr float kDt = 0.02f;

// The player with every way of steering it (keyboard, joystick, the touch jump button), an
// axe bundle and a heart on either side, the game-over line and a kill zone far below.
class DeadPlayer : public ::testing::Test {
 protected:
  // Also called again from inside a test, so it has to start over completely: input, poller, scene
  // and the pointers into that scene.
  void SetUp() override {
    engine::Input::Reset();
    // Runs the queued changes in the order they were fed and then empties the queue, so each is
    // applied once. The state they set lasts: an axis set to 1 stays at 1 until another feed sets
    // it to 0.
    world.runtime.SetInputPoller([this] {
      for (auto& feed : pending) feed();
      pending.clear();
    });
    ASSERT_TRUE(world.Load("player_dead.json"));
    player = &world.Object("Player");
    body = player->GetComponent<engine::PhysicsBody>();
    combo = player->GetComponent<game::ComboPlayer>();
    health = player->GetComponent<game::PlayerHealth>();
    RunSeconds(0.6);  // settle on the ground
  }
  // Input state is global and would carry over into the next test.
  void TearDown() override { engine::Input::Reset(); }

  void RunSeconds(double seconds) { world.RunSeconds(seconds, kDt); }
  void RunFrames(int n) { world.RunFrames(n, kDt); }
  void RunOneFrame() { world.RunOneFrame(kDt); }
  void Feed(std::function<void()> f) { pending.push_back(std::move(f)); }
  int Axes() const { return game::ScoreManagerHachas::instance->scoreHachas; }
  std::string Line() { return world.Object("HUD/GameOver/Aviso").GetComponent<engine::UIText>()->Text(); }

  testing_support::TestWorld world;
  std::vector<std::function<void()>> pending;
  engine::GameObject* player = nullptr;
  engine::PhysicsBody* body = nullptr;
  game::ComboPlayer* combo = nullptr;
  game::PlayerHealth* health = nullptr;
};

// One way to die: a name for the trace, the call that kills and the line the player should then
// read.
struct Death {
  const char* name;
  std::function<void(game::PlayerHealth&)> kill;
  const char* line;
};

const Death kDeaths[] = {
    {"a fatal hit", [](game::PlayerHealth& h) { h.AddDamage(200); }, "You were defeated"},
    {"drowning", [](game::PlayerHealth& h) { h.Oxigeno(200); }, "You drowned"},
};

TEST_F(DeadPlayer, NoDeviceMovesOrJumpsTheBodyAndNothingIsPickedUp) {
  for (const Death& death : kDeaths) {
    SCOPED_TRACE(death.name);
    // Reloads the scene, so the second death starts from a living player and full pickups.
    SetUp();
    death.kill(*health);
    ASSERT_TRUE(health->IsDead());
    RunSeconds(0.1);
    // Taken a moment after the death, so that only movement caused by the input below counts.
    const engine::Vec3 start = player->Position();

    // Walking right with the keyboard, then with the joystick, towards the axe bundle.
    combo->teclado = true;
    Feed([] { engine::Input::SetAxis(engine::Intern("Horizontal"), 1); });
    RunSeconds(1);
    Feed([] { engine::Input::SetAxis(engine::Intern("Horizontal"), 0); });
    // This takes effect at once, while the fed changes wait for the next frame. There the keyboard
    // axis goes to 0 before the joystick moves.
    combo->teclado = false;
    Feed([] { engine::Input::SetScriptedJoystick(1); });
    RunSeconds(1);
    Feed([] { engine::Input::SetScriptedJoystick(-1); });
    RunSeconds(2);  // and back left through the heart
    Feed([] { engine::Input::SetScriptedJoystick(0); });

    // Jumping with the keyboard, the space bar and the touch button.
    Feed([] { engine::Input::SetButton(engine::Intern("Jump"), true); });
    // A frame must pass between press and release, or both would be applied in one poll and the
    // press would never be seen.
    RunOneFrame();
    Feed([] { engine::Input::SetButton(engine::Intern("Jump"), false); });
    Feed([] { engine::Input::SetKey(engine::Key::Space, true); });
    RunOneFrame();
    Feed([] { engine::Input::SetKey(engine::Key::Space, false); });
    // The touch button is called directly and doesn't pass through the input queue.
    world.Object("HUD/Saltar").GetComponent<game::BotonPress2>()->OnPointerDown({});
    RunFrames(2);
    // And the on-screen buttons' own methods.
    combo->BotonDeataque();
    combo->BotonLanzarHachas();
    combo->Jump();
    RunSeconds(0.2);

    // Walking would show clearly against this tolerance: the living player in the next test gets
    // beyond x = 3 within two seconds.
    EXPECT_NEAR(player->Position().x, start.x, 0.05f);
    EXPECT_NEAR(player->Position().y, start.y, 0.05f);
    EXPECT_EQ(Axes(), 0) << "the axe bundle stays where it is";
    EXPECT_EQ(world.Scene().Find("Hacha(Clone)"), nullptr);
    EXPECT_TRUE(world.Object("Vida").GetComponent<engine::Collider>()->Enabled()) << "the heart stays";
    RunSeconds(2);
    EXPECT_TRUE(world.Object("HUD/GameOver").ActiveSelf());
    EXPECT_EQ(Line(), death.line);
  }
}

// Shows that the bundle can be reached with this input, so the empty stock in the test above is
// due to the death.
TEST_F(DeadPlayer, AliveTheSameInputWalksAndPicksUp) {
  Feed([] { engine::Input::SetAxis(engine::Intern("Horizontal"), 1); });
  RunSeconds(2);
  EXPECT_GT(player->Position().x, 3);
  EXPECT_EQ(Axes(), 3);
}

TEST_F(DeadPlayer, AFallOutOfTheLevelSaysSoAndIsFinal) {
  body->MovePosition({0, -20});
  RunFrames(2);
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(health->Death(), game::DeathCause::Fell);
  EXPECT_TRUE(world.Object("HUD/GameOver").ActiveSelf());
  EXPECT_EQ(Line(), "You fell");
}

TEST_F(DeadPlayer, TheFirstCauseOfDeathIsTheOneTold) {
  health->Oxigeno(200);
  health->AddDamage(200);
  // Neither the later hit nor the healing may replace the cause or bring the player back.
  health->AddHealth(100);
  EXPECT_EQ(health->Death(), game::DeathCause::Drowned);
  // The cause is known at once, but the line is read only after this wait.
  RunSeconds(2.1f);
  EXPECT_EQ(Line(), "You drowned");
}

}  // namespace
}  // namespace player_test
