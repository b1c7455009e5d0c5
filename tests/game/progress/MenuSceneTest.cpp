#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

namespace saved = game::SavedProgress;

// The game's main menu, build index 0, with its buttons pressed as a player would.
class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.runtime.LoadBuildList()); }
  // A player who has picked a language already: the first-run choice does not hold the menu.
  void Open() {
    if (!sandbox.Store().HasKey(saved::kImageShown)) sandbox.Store().SetInt(saved::kImageShown, 1);
    ASSERT_TRUE(world.runtime.LoadNow(0));
    ASSERT_EQ(world.Scene().Name(), "MenuPrincipal");
    world.RunFrames(2);
  }
  void Click(const std::string& path) { world.Object(path).GetComponent<engine::UIButton>()->onClick.Invoke(); }
  const std::string& Label(const std::string& path) {
    return world.Object(path).GetComponent<engine::UIText>()->Text();
  }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
};

TEST_F(MenuScene, ShowsTheLivesAndTheCountdownAndPlaySpendsALifeToEnterTheLevel) {
  sandbox.Store().SetInt(saved::kVidas, 2);
  sandbox.Store().SetString(saved::kLastLifeTime, "2026-12-22T17:45:11");  // 30 min ago
  Open();
  EXPECT_EQ(Label("Canvas/Vidas/Texto"), "2/3");
  EXPECT_EQ(Label("Canvas/Vidas/Corazon/Numero"), "2");
  EXPECT_EQ(Label("Canvas/Temporizador/Texto"), "29:59");
  Click("Canvas/Jugar");
  EXPECT_TRUE(world.Object("Canvas/Transicion").ActiveSelf());
  EXPECT_EQ(Label("Canvas/Vidas/Texto"), "1/3");
  world.RunFrames(35);
  EXPECT_EQ(world.Scene().BuildIndex(), 1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kVidas), 1);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kNumEscena), 1);
}

// With every life there is nothing to wait for: no countdown and no offer of an ad to shorten
// it. Both show as soon as a life is spent, and go again once it has come back.
TEST_F(MenuScene, TheCountdownAndTheAdOfferShowOnlyWhileALifeIsOnItsWay) {
  sandbox.Store().SetInt(saved::kVidas, 3);
  Open();
  EXPECT_FALSE(world.Object("Canvas/Temporizador").ActiveSelf());
  EXPECT_FALSE(world.Object("Canvas/Recompensa").ActiveSelf());
  sandbox.Store().SetInt(saved::kVidas, 2);
  sandbox.Store().SetString(saved::kLastLifeTime, "2026-12-22T17:15:12");  // a life is due in a second
  Open();
  EXPECT_TRUE(world.Object("Canvas/Temporizador").ActiveSelf());
  EXPECT_TRUE(world.Object("Canvas/Recompensa").ActiveSelf());
  world.RunSeconds(2);
  EXPECT_EQ(Label("Canvas/Vidas/Texto"), "3/3");
  EXPECT_FALSE(world.Object("Canvas/Temporizador").ActiveSelf());
  EXPECT_FALSE(world.Object("Canvas/Recompensa").ActiveSelf());
}

TEST_F(MenuScene, WithoutLivesPlayOpensThePanelWhichItsButtonCloses) {
  sandbox.Store().SetInt(saved::kVidas, 0);
  Open();
  Click("Canvas/Jugar");
  ASSERT_TRUE(world.Object("Canvas/SinVidas").ActiveSelf());
  Click("Canvas/SinVidas/Cerrar");
  EXPECT_FALSE(world.Object("Canvas/SinVidas").ActiveSelf());
  world.RunSeconds(1);
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
}

TEST_F(MenuScene, TheRewardButtonWithNoAdReadySaysTryAgainLater) {
  sandbox.Store().SetInt(saved::kVidas, 2);
  Open();
  Click("Canvas/Recompensa");
  EXPECT_TRUE(world.Object("Canvas/ErrorAnuncio").ActiveSelf());
  EXPECT_EQ(Label("Canvas/ErrorAnuncio/Texto"), "Try again later");
  world.RunFrames(95);
  EXPECT_FALSE(world.Object("Canvas/ErrorAnuncio").ActiveSelf());
}

TEST_F(MenuScene, TheWipeAsksFirstThenEmptiesTheStoreAndStartsAgain) {
  sandbox.Store().SetInt(saved::kMonedas, 40);
  sandbox.Store().SetInt(saved::kVidas, 1);
  Open();
  EXPECT_EQ(Label("Canvas/Monedas/Cantidad"), "40");
  Click("Canvas/Borrar");
  ASSERT_TRUE(world.Object("Canvas/Confirmar").ActiveSelf());
  Click("Canvas/Confirmar/No");
  EXPECT_EQ(sandbox.Store().GetInt(saved::kMonedas), 40);
  Click("Canvas/Borrar");
  Click("Canvas/Confirmar/Si");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Datos borrados"));
  world.RunFrames(2);
  EXPECT_EQ(world.Scene().BuildIndex(), 0);
  EXPECT_EQ(Label("Canvas/Monedas/Cantidad"), "0");
  EXPECT_EQ(Label("Canvas/Vidas/Texto"), "3/3");
  EXPECT_FALSE(sandbox.Store().HasKey(saved::kMonedas));
}

}  // namespace
