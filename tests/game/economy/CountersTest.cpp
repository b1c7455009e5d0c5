/*
 * Checks the HUD counters by comparing three copies of each amount: the label, the counter's own
 * field and the value in the sandboxed store. A test seeds the store, loads the counters scene and
 * runs one frame, in that order, because a counter takes its starting amount from the store when
 * it starts. Changes then go through the static instance of a counter kind, which belongs to the
 * loaded scene and is empty until a counter there has started. The last test is separate and
 * follows a coin that flies to its display.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UIGraphic.h"
#include "game/economy/CoinCanvas.h"
#include "game/economy/CounterSupport.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/economy/ScoreMonedas.h"
#include "game/economy/ScoreTienda.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using game::ScoreManager;
using game::ScoreManagerHachas;
using game::ScoreMonedas;
using game::ScoreTienda;
namespace keys = game::SavedProgress;

class Counters : public ::testing::Test {
 protected:
  const std::string& Label(const std::string& path) {
    return world.Object(path).GetComponent<engine::UIText>()->Text();
  }

  testing_support::TestWorld world;
  game_tests::StoreSandbox sandbox;  // after the world, which installs a store of its own
};

// A key that was never written counts as 0 and logs no error, so a new game needs no prepared
// store.
TEST_F(Counters, AnEmptyStoreShowsZeroEverywhere) {
  ASSERT_TRUE(world.Load("economy_counters.json"));
  world.RunOneFrame();
  for (const char* label : {"HUD/Gemas", "HUD/Hachas", "HUD/Monedas", "HUD/Consumibles/Manzanas",
                            "HUD/Consumibles/PocionesMenores", "HUD/Consumibles/PocionesMayores"})
    EXPECT_EQ(Label(label), "0") << label;
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(Counters, ChangesShowAndStoreAtOnceNegativeAmountsIncluded) {
  sandbox.Store().SetInt(keys::kMonedas, 10);
  sandbox.Store().SetInt(keys::kGemas, 1);
  sandbox.Store().SetInt(keys::kHachas, 4);
  ASSERT_TRUE(world.Load("economy_counters.json"));
  world.RunOneFrame();
  EXPECT_EQ(Label("HUD/Monedas"), "10");

  // Two equal steps show that each call adds to the running total: 10 + 3 + 3 = 16.
  ScoreMonedas::instance->ChangeScoreMonedas(3);
  ScoreMonedas::instance->ChangeScoreMonedas(3);
  EXPECT_EQ(Label("HUD/Monedas"), "16");
  EXPECT_EQ(sandbox.Store().GetInt(keys::kMonedas), 16);

  // Takes the amount to subtract as a positive number and does not stop at zero: 1 - 2 = -1, in
  // the label and the store alike. A caller that must not overdraw has to compare the balance
  // first.
  ScoreManager::instance->RestarScoreGemas(2);
  EXPECT_EQ(Label("HUD/Gemas"), "-1");
  EXPECT_EQ(sandbox.Store().GetInt(keys::kGemas), -1);
  // Counts on from the negative balance: -1 + 5 = 4.
  ScoreManager::instance->ChangeScoreGemas(5);
  EXPECT_EQ(ScoreManager::instance->scoreGemas, 4);
  EXPECT_EQ(sandbox.Store().GetInt(keys::kGemas), 4);

  ScoreManagerHachas::instance->ChangeScoreHachas(-1);
  EXPECT_EQ(Label("HUD/Hachas"), "3");
  EXPECT_EQ(sandbox.Store().GetInt(keys::kHachas), 3);

  // Survives a restart of the game.
  sandbox.Reopen();
  EXPECT_EQ(sandbox.Store().GetInt(keys::kMonedas), 16);
}

TEST_F(Counters, TheFirstCounterOfAKindIsInChargeAndTheNextSceneTakesOver) {
  ASSERT_TRUE(world.Load("economy_counters.json"));
  world.RunOneFrame();
  ScoreMonedas* first = ScoreMonedas::instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->Owner(), &world.Object("HUD/Monedas"));
  // Named-message callers reach the same operation as code does.
  world.Object("HUD/Monedas").SendMessage("ChangeScoreMonedas", engine::Value(7));
  // This counter read the store before the 7 arrived, and the message went only to the one in
  // charge.
  EXPECT_EQ(Label("Second coin counter"), "0");  // shows the stored amount, receives no change

  ASSERT_TRUE(world.Load("economy_counters.json"));
  // Loading does not start the new counters. Between the load and the first frame nobody is in
  // charge, so the instance must be tested before use.
  EXPECT_FALSE(ScoreMonedas::instance);  // the counter of the unloaded scene is gone
  world.RunOneFrame();
  ASSERT_TRUE(ScoreMonedas::instance);
  EXPECT_NE(ScoreMonedas::instance.Get(), first);
  // Both counters of the new scene start from the 7 that the old scene's counter stored.
  EXPECT_EQ(Label("HUD/Monedas"), "7");
  EXPECT_EQ(Label("Second coin counter"), "7");
}

TEST_F(Counters, AChangeWithNoCounterInChargeLogsOneErrorAndChangesNothing) {
  ASSERT_TRUE(world.Load("economy_counters.json"));
  world.RunOneFrame();
  ASSERT_TRUE(world.Load("progress_build/scenes/MenuPrincipal.json"));
  // Returns null and logs the operation with its amount, one error per call, so the two calls here
  // make two errors.
  EXPECT_EQ(game::CounterInCharge<ScoreMonedas>("ChangeScoreMonedas", 5), nullptr);
  EXPECT_EQ(game::CounterInCharge<ScoreTienda>("Consumible1", 1), nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), 2u);
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Error,
                                    "ChangeScoreMonedas(5) ignored: no ScoreMonedas has started in this scene"));
  EXPECT_FALSE(sandbox.Store().HasKey(keys::kMonedas));
}

TEST_F(Counters, ConsumablesStoreRisesOnlyAndShowTheirButtonsWhileAny) {
  sandbox.Store().SetInt(keys::kConsumible2, 2);
  ASSERT_TRUE(world.Load("economy_counters.json"));
  world.RunOneFrame();
  ScoreTienda& items = *ScoreTienda::instance;
  EXPECT_EQ(items.cantidadItem2, 2);
  EXPECT_EQ(Label("HUD/Consumibles/PocionesMenores"), "2");
  // The use buttons follow the counts in a frame's update, not in the call that changes a count,
  // hence the extra frame before they are checked.
  world.RunOneFrame();
  EXPECT_FALSE(world.Object("HUD/Consumibles/UsarManzana").ActiveSelf());
  EXPECT_TRUE(world.Object("HUD/Consumibles/UsarPocionMenor").ActiveSelf());

  items.Consumible1(1);
  items.Consumible3(2);
  EXPECT_EQ(sandbox.Store().GetInt(keys::kConsumible1), 1);
  EXPECT_EQ(sandbox.Store().GetInt(keys::kConsumible3), 2);
  EXPECT_EQ(Label("HUD/Consumibles/PocionesMayores"), "2");
  world.RunOneFrame();
  EXPECT_TRUE(world.Object("HUD/Consumibles/UsarManzana").ActiveSelf());

  // Using the last apple: the count and label drop, the store keeps 1 until a checkpoint.
  items.Consumible1(-1);
  EXPECT_EQ(items.cantidadItem1, 0);
  EXPECT_EQ(Label("HUD/Consumibles/Manzanas"), "0");
  EXPECT_EQ(sandbox.Store().GetInt(keys::kConsumible1), 1);
  EXPECT_TRUE(world.Object("HUD/Consumibles/UsarManzana").ActiveSelf());  // until the next frame
  world.RunOneFrame();
  EXPECT_FALSE(world.Object("HUD/Consumibles/UsarManzana").ActiveSelf());
  EXPECT_TRUE(world.Object("HUD/Consumibles/UsarPocionMayor").ActiveSelf());
}

TEST_F(Counters, CoinCanvasFliesToTheDisplayInThePlaneAndStaysThere) {
  ASSERT_TRUE(world.Load("economy_counters.json"));
  engine::GameObject& coin = world.Object("Flying coin");
  world.RunSeconds(0.1);  // 0.1 s: about five physics steps of 0.02 s at 1 unit/s, straight at (4, 3)
  engine::Vec3 p = coin.Position();
  // On the straight line from the origin to (4, 3), x / y = 4 / 3, so x * 3 equals y * 4.
  EXPECT_NEAR(p.x * 3, p.y * 4, 1e-5);
  // The bounds allow four or five physics steps: 4 * 0.02 = 0.08 and 5 * 0.02 = 0.10.
  EXPECT_GE(p.XY().Length(), 0.08f - 1e-5f);
  EXPECT_LE(p.XY().Length(), 0.10f + 1e-5f);
  EXPECT_EQ(p.z, 0);
  // The display is 5 units away, about 5 s at 1 unit/s; 400 frames are over 6 s, so the rest of
  // the time shows that the coin does not overshoot.
  world.RunFrames(400);
  EXPECT_EQ(coin.Position(), (engine::Vec3{4, 3, 0}));
  // The coin keeps following after it has arrived: one more unit takes about 1 s, and 70 frames
  // cover it.
  world.Object("Coin display").SetPosition({5, 3, 0});
  world.RunFrames(70);
  EXPECT_EQ(coin.Position(), (engine::Vec3{5, 3, 0}));
  EXPECT_EQ(world.Object("Idle coin").Position(), (engine::Vec3{1, 1, 0}));
}

}  // namespace
