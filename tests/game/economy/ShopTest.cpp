/*
 * Drives the shop through the same named messages for every purchase and reads the results from
 * the counters, which hold the coins and receive the goods. The shop object starts inactive in the
 * fixture and has to be activated and given a frame before it can sell. Prices and the amount per
 * purchase are fields of the shop, so a test can change them. The last test leaves purchases aside
 * and times the vendor's speech bubble in frames, at 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreManagerHachas.h"
#include "game/economy/ScoreMonedas.h"
#include "game/economy/ScoreTienda.h"
#include "game/economy/Tienda.h"
#include "game/common/SavedProgress.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

using engine::LogLevel;
using game::ScoreMonedas;
namespace saved = game::SavedProgress;

class Shop : public game_tests::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    world.Object("Tienda").SetActive(true);  // as the scene's shop button does
    world.RunOneFrame();
    shop = world.Object("Tienda").GetComponent<game::Tienda>();
  }
  // Sets the balance to an exact amount by adding the difference: from 5, Coins(9) adds 4. Going
  // through the counter keeps the label and the store in step with the field.
  void Coins(int amount) { ScoreMonedas::instance->ChangeScoreMonedas(amount - ScoreMonedas::instance->scoreMonedas); }
  void Buy(const char* purchase) { world.Object("Tienda").SendMessage(purchase); }

  game::Tienda* shop = nullptr;
};

TEST_F(Shop, APurchaseGivesTheItemAndTakesThePrice) {
  struct Case {
    const char* purchase;
    int coins;
    int gems, axes, apples, lesser, greater;
  };
  // The coins equal the price exactly, so each case also shows that a balance equal to the price
  // is enough and that 0 remains.
  for (Case c : {Case{"CompraItemGema", 10, 1, 0, 0, 0, 0}, Case{"CompraItemHachas", 4, 0, 5, 0, 0, 0},
                 Case{"CompraItemManzana", 2, 0, 0, 1, 0, 0}, Case{"CompraItemPocionMenor", 3, 0, 0, 0, 1, 0},
                 Case{"CompraItemPocionMayor", 5, 0, 0, 0, 0, 1}}) {
    SCOPED_TRACE(c.purchase);
    auto& gems = *game::ScoreManager::instance;
    auto& axes = *game::ScoreManagerHachas::instance;
    auto& items = *game::ScoreTienda::instance;
    // All cases run in one scene and the goods pile up, so each case compares with the amounts it
    // started from.
    int gems0 = gems.scoreGemas, axes0 = axes.scoreHachas, apples0 = items.cantidadItem1, lesser0 = items.cantidadItem2,
        greater0 = items.cantidadItem3;
    Coins(c.coins);
    engine::Log::Clear();
    Buy(c.purchase);
    EXPECT_EQ(ScoreMonedas::instance->scoreMonedas, 0);
    EXPECT_EQ(Store().GetInt(saved::kMonedas), 0);
    EXPECT_EQ(Label("HUD/Monedas"), "0");
    EXPECT_EQ(gems.scoreGemas - gems0, c.gems);
    EXPECT_EQ(axes.scoreHachas - axes0, c.axes);
    EXPECT_EQ(items.cantidadItem1 - apples0, c.apples);
    EXPECT_EQ(items.cantidadItem2 - lesser0, c.lesser);
    EXPECT_EQ(items.cantidadItem3 - greater0, c.greater);
    EXPECT_FALSE(engine::Log::Contains(LogLevel::Info, "No tienes dinero"));
  }
  EXPECT_EQ(Store().GetInt(saved::kGemas), 1);
  EXPECT_EQ(Store().GetInt(saved::kHachas), 5);
  EXPECT_EQ(Store().GetInt(saved::kConsumible3), 1);
}

TEST_F(Shop, ARefusedPurchaseChangesNothing) {
  // One coin short of the gem's price of 10.
  Coins(9);
  Buy("CompraItemGema");
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "No tienes dinero"));
  EXPECT_EQ(ScoreMonedas::instance->scoreMonedas, 9);
  EXPECT_EQ(game::ScoreManager::instance->scoreGemas, 0);
  EXPECT_FALSE(Store().HasKey(saved::kGemas));
}

// The game-over panel hides the playing HUD; a shop opened after that still spends the coins
// of the hidden counter.
class ShopOverHiddenHud : public game_tests::EconomyWorld {};

TEST_F(ShopOverHiddenHud, StillFindsTheCoinCounter) {
  ScoreMonedas::instance->ChangeScoreMonedas(10);
  // Hidden before the shop has ever started, so the shop cannot depend on finding an active
  // counter in the scene.
  world.Object("HUD").SetActive(false);
  world.Object("Tienda").SetActive(true);
  world.RunOneFrame();
  world.Object("Tienda").SendMessage("CompraItemGema");
  EXPECT_EQ(ScoreMonedas::instance->scoreMonedas, 0);
  EXPECT_EQ(game::ScoreManager::instance->scoreGemas, 1);
  EXPECT_FALSE(engine::Log::Contains(LogLevel::Info, "No tienes dinero"));
}

TEST_F(Shop, ConsumablesComeByTheAmountPerPurchaseAndAxesAlwaysByFive) {
  shop->_cantidaditems = 2;
  // Exactly one potion purchase at 3 and one of axes at 4. The price is per purchase, not per
  // item: two potions still cost 3, or the axes could not be paid for.
  Coins(3 + 4);
  Buy("CompraItemPocionMenor");
  Buy("CompraItemHachas");
  EXPECT_EQ(game::ScoreTienda::instance->cantidadItem2, 2);
  EXPECT_EQ(Store().GetInt(saved::kConsumible2), 2);
  EXPECT_EQ(game::ScoreManagerHachas::instance->scoreHachas, 5);
  shop->_precioManzana = 0;
  Buy("CompraItemManzana");  // a price of 0 always sells
  // The balance is already 0 here; the two apples come from the amount per purchase set above.
  EXPECT_EQ(game::ScoreTienda::instance->cantidadItem1, 2);
}

TEST_F(Shop, TheVendorFacesThePlayerShowsTheBubbleForTenSecondsAndClosesTheShopOnLeaving) {
  engine::GameObject& vendor = world.Object("Vendedor");
  // This first entry starts the ten-second timer that the rest of the test measures. The vendor
  // turns by the sign of its x scale: -1 with the player on its right, 1 on its left.
  Put("Player", {10.5f, 0, 0}, 1);  // t = 0: enters on the vendor's right
  EXPECT_EQ(vendor.LocalScale(), (engine::Vec3{-1, 1, 1}));
  EXPECT_TRUE(Shown("Bocadillo"));
  Put("Player", {9.5f, 0, 0}, 1);
  EXPECT_EQ(vendor.LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(Shown("Tienda"));
  Put("Player", {7, 0, 0}, 1);
  EXPECT_FALSE(Shown("Tienda"));  // walking away closes the shop; the bubble stays
  EXPECT_TRUE(Shown("Bocadillo"));
  world.RunFrames(60 * 8 - 3);   // three frames short of 8 s, with the three of walking away
  Put("Player", {10, 0, 0}, 1);  // t = 8 s: enters again
  // The frames so far are 3 + 477 + 1, and 110 more make 591, about 9.85 s: just before the first
  // timer ends.
  world.RunFrames(60 * 2 - 10);
  EXPECT_TRUE(Shown("Bocadillo"));
  // Now 611 frames, about 10.2 s. Entering again at 8 s neither cancelled nor extended the first
  // timer; otherwise the bubble would still be up.
  world.RunFrames(20);  // t = 10 s: the first timer hides the bubble though the player is still there
  EXPECT_FALSE(Shown("Bocadillo"));
}

}  // namespace
