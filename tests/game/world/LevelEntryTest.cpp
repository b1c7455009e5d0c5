/*
 * Seeds the lives and the stored level, sends a button's message to its object and compares lives,
 * scene and log. Lives are read right after the press and, in most tests, again after the load,
 * which tells a cost taken by the press from one taken on arrival.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/Retry.h"
#include "game/common/SavedProgress.h"
#include "tests/game/world/WorldBuild.h"

// Entering a level from the menu or the game-over panel: what a stored level the build list
// does not have, and a hurried second tap, cost.

namespace {

using engine::LogLevel;
namespace saved = game::SavedProgress;

class LevelEntry : public game_tests::WorldBuild {};

TEST_F(LevelEntry, PlayWithAStoredLevelTheBuildListLacksStaysInTheMenuAndCostsNothing) {
  Store().SetInt(saved::kVidas, 2);
  // The list runs from 0 to 4, so 9 lies above it. The retry test uses -1 to cover the other end.
  Store().SetInt(saved::kNumEscena, 9);
  Load("scenes/MenuPrincipal.json");
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  EXPECT_FALSE(Shown("UI/Cargando")) << "no loading overlay left over the menu";
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "VidasConTemporizador on Menu: build index 9 is outside the build list (0..4); "
                                    "loading the main menu instead"));
  RunSeconds(1);
  EXPECT_EQ(world.Scene().Name(), "MenuPrincipal");
  // One load is the test's own and the other is the fallback, which loads the menu again although
  // it was already showing.
  EXPECT_EQ(Loads("MenuPrincipal"), 2u);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);

  // The next press is not sent back again: it enters the first level for one life.
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");
  RunSeconds(1);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 1);
  // The refused 9 is gone from the store: play now enters level 1, and the lives go from 2 to 1.
  EXPECT_EQ(Store().GetInt(saved::kNumEscena), 1);
  EXPECT_EQ(world.Scene().BuildIndex(), 1);
}

TEST_F(LevelEntry, RetryWithAStoredLevelTheBuildListLacksGoesToTheMenuAndCostsNothing) {
  Store().SetInt(saved::kVidas, 2);
  Store().SetInt(saved::kNumEscena, -1);
  Load("scenes/Salida.json");
  world.Object("GameOver").SetActive(true);
  world.Object("GameOver").SendMessage("VolverAJugar");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  world.RunOneFrame();
  EXPECT_EQ(world.Scene().Name(), "MenuPrincipal");
  EXPECT_EQ(engine::Log::ErrorCount(), 1u);
}

TEST_F(LevelEntry, TwoTapsOnRetryBeforeTheReloadSpendOneLife) {
  Store().SetInt(saved::kVidas, 3);
  Store().SetInt(saved::kNumEscena, 1);
  Load(1);
  engine::GameObject& panel = world.Object("GameOver");
  panel.SetActive(true);
  // No frame runs between the two messages, so the second finds the reload still pending. Of 3
  // lives, 2 must be left.
  panel.SendMessage("VolverAJugar");
  panel.SendMessage("VolverAJugar");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  // The panel's own count has to agree with the store, or the two would drift apart after a double
  // tap.
  EXPECT_EQ(panel.GetComponent<game::Retry>()->_vidasRetry, 2);
  world.RunOneFrame();
  EXPECT_EQ(world.Scene().Name(), "Salida");
  EXPECT_EQ(Loads("Salida"), 2u);
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
}

TEST_F(LevelEntry, TwoTapsOnPlayBeforeTheLoadSpendOneLife) {
  Store().SetInt(saved::kVidas, 3);
  Store().SetInt(saved::kNumEscena, 2);
  Load(0);
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");
  // The load is still under way here and is done by 0.55 s, so the second press falls inside the
  // wait.
  RunSeconds(0.25f);
  world.Object("Menu").SendMessage("IrAEscenaConCostoVida");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
  RunSeconds(0.3f);
  EXPECT_EQ(world.Scene().Name(), "Nivel2");
  EXPECT_EQ(Store().GetInt(saved::kVidas), 2);
}

}  // namespace
