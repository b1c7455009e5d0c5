/*
 * Plays through checkpoint, death and retry in a level taken from a build list, checking both the
 * scene and the saved values. Touching the checkpoint saves the position and the consumables, the
 * kill zone opens the game-over panel, and the panel's VolverAJugar message spends a life and
 * reloads the level, which starts again from what was saved. Values a test needs in the store are
 * written before the level loads, because the level picks them up as it starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/economy/ScoreTienda.h"
#include "game/progress/CheckPoint.h"
#include "game/progress/Retry.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ScoreTienda;
namespace saved = game::SavedProgress;

class CheckpointRetry : public ::testing::Test {
 protected:
  // Only the build list is loaded here. The level waits for LoadLevel, so that each test can fill
  // the store first.
  void SetUp() override { ASSERT_TRUE(world.runtime.LoadBuildList()); }
  void LoadLevel() {
    ASSERT_TRUE(world.runtime.LoadNow(1));
    world.RunOneFrame();
  }
  // Teleports the player and lets physics report what it now touches.
  void PutPlayerAt(engine::Vec3 p) {
    world.Object("Player").SetPosition(p);
    // A new position has no effect on the checkpoint or the kill zone until physics has run, hence
    // the frames.
    world.RunFrames(3);
  }
  bool Shown(const char* path) { return world.Object(path).ActiveSelf(); }
  engine::Store& Store() { return sandbox.Store(); }

  testing_support::TestWorld world{std::string(PLATFORMER_FIXTURES_DIR) + "/progress_build"};
  game_tests::StoreSandbox sandbox;
};

TEST_F(CheckpointRetry, TheCheckpointSurvivesADeathAndTheRetryResumesThereWithTheSavedConsumables) {
  Store().SetInt(saved::kVidas, 2);
  Store().SetInt(saved::kNumEscena, 1);
  LoadLevel();
  EXPECT_EQ(world.Object("Player").Position(), (engine::Vec3{-4, 0, 0}));  // no checkpoint yet
  ScoreTienda::instance->Consumible1(2);

  PutPlayerAt({2, 1, 0});
  EXPECT_FLOAT_EQ(Store().GetFloat(saved::kCheckPointX), 2);
  EXPECT_FLOAT_EQ(Store().GetFloat(saved::kCheckPointY), 1);
  EXPECT_EQ(Store().GetInt(saved::kConsumible1), 2);
  EXPECT_TRUE(Shown("CheckPoint/Sonido"));
  EXPECT_TRUE(Shown("CheckPoint/Texto"));
  EXPECT_TRUE(Shown("CheckPoint/Disquete"));
  EXPECT_TRUE(Shown("CheckPoint/Bandera"));
  world.RunFrames(125);  // the feedback lasts 2 s
  EXPECT_FALSE(Shown("CheckPoint/Sonido"));
  EXPECT_FALSE(Shown("CheckPoint/Texto"));
  EXPECT_FALSE(Shown("CheckPoint/Disquete"));

  // An apple used after the checkpoint is back after the retry.
  ScoreTienda::instance->Consumible1(-1);
  // Using an apple changes only the number in hand, now 2 - 1 = 1. The store keeps the
  // checkpoint's 2, and that is what the retry gives back.
  EXPECT_EQ(Store().GetInt(saved::kConsumible1), 2);

  // Falling into the kill zone: the player is switched off and the game-over panel shows.
  PutPlayerAt({0, -6, 0});
  EXPECT_FALSE(Shown("Player"));
  ASSERT_TRUE(Shown("HUD/GameOver"));
  world.Object("HUD/GameOver").SendMessage("VolverAJugar");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 1);
  // The life is spent during the message itself, but the new scene is in place only after a frame.
  // The second frame lets the reloaded player start and move to the checkpoint.
  world.RunOneFrame();
  EXPECT_EQ(world.Scene().BuildIndex(), 1);
  world.RunOneFrame();
  EXPECT_EQ(world.Object("Player").Position(), (engine::Vec3{2, 1, 0}));
  EXPECT_EQ(ScoreTienda::instance->cantidadItem1, 2);
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(CheckpointRetry, ACheckpointAtXZeroIsStoredButIgnored) {
  Store().SetFloat(saved::kCheckPointX, 0);
  Store().SetFloat(saved::kCheckPointY, 7);
  LoadLevel();
  // A stored x of 0 counts as having no checkpoint whatever y holds, so the saved (0, 7) leaves
  // the player at the level's own start.
  EXPECT_EQ(world.Object("Player").Position(), (engine::Vec3{-4, 0, 0}));
}

TEST_F(CheckpointRetry, TwoPassesRunTwoFeedbacksAndTheFirstToEndHidesThem) {
  LoadLevel();
  PutPlayerAt({2, 1, 0});
  // Moves the player off the checkpoint, so that the next placement counts as a new pass.
  PutPlayerAt({-4, 0, 0});
  world.RunSeconds(1);  // 1 s after the first pass
  PutPlayerAt({2, 1, 0});
  EXPECT_TRUE(Shown("CheckPoint/Texto"));
  // The second pass is only about 1 s old by then, so the end of its own 2 s cannot be what hides
  // the objects.
  world.RunSeconds(0.95);  // 2 s after the first pass: its feedback ends and hides the shared objects
  EXPECT_FALSE(Shown("CheckPoint/Texto"));
  EXPECT_FALSE(Shown("CheckPoint/Sonido"));
}

TEST_F(CheckpointRetry, RetryWithoutLivesGoesToTheMenuAndSpendsNothing) {
  Store().SetInt(saved::kVidas, 0);
  Store().SetInt(saved::kNumEscena, 1);
  LoadLevel();
  // The panel is opened directly, without a death, so the only thing that could change the lives
  // is the retry.
  world.Object("HUD/GameOver").SetActive(true);
  world.Object("HUD/GameOver").SendMessage("VolverAJugar");
  world.RunOneFrame();
  EXPECT_EQ(world.Scene().Name(), "MenuPrincipal");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 0);  // the menu finds the key and keeps it
}

TEST_F(CheckpointRetry, RetryCountsFromTheLivesItReadWhenThePanelFirstShowed) {
  Store().SetInt(saved::kVidas, 3);
  Store().SetInt(saved::kNumEscena, 1);
  LoadLevel();
  world.Object("HUD/GameOver").SetActive(true);
  // The panel read 3 when it was shown, so the retry writes 3 - 1 = 2 over this value; counting
  // from the store would give 1 - 1 = 0.
  Store().SetInt(saved::kVidas, 1);
  world.Object("HUD/GameOver").SendMessage("VolverAJugar");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  EXPECT_EQ(world.Object("HUD/GameOver").GetComponent<game::Retry>()->_vidasRetry, 2);
}

TEST_F(CheckpointRetry, TheKillZoneSwitchesOffAnythingButShowsGameOverOnlyForThePlayer) {
  LoadLevel();
  // This is the spot where the player dies in the first test, so the box is sure to touch the same
  // kill zone.
  world.Object("Caja").SetPosition({0, -6, 0});
  world.RunFrames(3);
  EXPECT_FALSE(Shown("Caja"));
  EXPECT_FALSE(Shown("HUD/GameOver"));
  EXPECT_TRUE(Shown("Player"));
}

}  // namespace
