#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "game/economy/Cofre.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreMonedas.h"
#include "game/economy/ScoreTienda.h"
#include "game/common/SavedProgress.h"
#include "tests/game/progress/StoreSandbox.h"
#include "tests/support/TestWorld.h"

namespace {

namespace saved = game::SavedProgress;

// The game's own templates for the shop corner, the chests, the checkpoint, the toll goblin,
// the gem socket, the kill zone and the game-over panel, wired together in one scene.
class Corner : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Load(std::string(PLATFORMER_FIXTURES_DIR) + "/economy_corner.json"));
    world.RunOneFrame();
  }
  void Walk(engine::Vec3 p, int frames = 3) {
    world.Object("Player").SetPosition(p);
    world.RunFrames(frames);
  }
  void Click(const std::string& path) { world.Object(path).GetComponent<engine::UIButton>()->onClick.Invoke(); }
  const std::string& Label(const std::string& path) {
    return world.Object(path).GetComponent<engine::UIText>()->Text();
  }
  bool Shown(const std::string& path) { return world.Object(path).ActiveInHierarchy(); }
  // Whether a sound of this clip is playing now.
  bool Playing(const std::string& clip) {
    for (const auto& voice : engine::AudioEngine::PlayingVoices())
      if (voice.clip && voice.clip->Path() == clip) return true;
    return false;
  }
  int Count(const char* name) {
    int n = 0;
    world.Scene().VisitAll([&](engine::GameObject& o) {
      n += o.Name() == name;
      return true;
    });
    return n;
  }

  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
};

TEST_F(Corner, CollectBuyOpenPayInsertAndSave) {
  Walk({0, 0, 0});
  Walk({0, 3, 0});
  EXPECT_EQ(Label("Contadores/ContadorMonedas/Cantidad"), "6");
  Walk({2, 0, 0});
  Walk({4, 0, 0});
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "1");
  EXPECT_EQ(Label("Contadores/ContadorHachas/Cantidad"), "3");
  EXPECT_EQ(sandbox.Store().GetString("Moneda (1)"), "true");

  // The vendor's bubble opens the shop; an apple costs 5.
  Walk({8, 0.5f, 0});
  ASSERT_TRUE(Shown("Tienda/Bocadillo"));
  Click("Tienda/Bocadillo/Abrir");
  ASSERT_TRUE(Shown("Tienda/Panel"));
  world.RunOneFrame();
  Click("Tienda/Panel/ComprarManzana");
  EXPECT_EQ(Label("Contadores/ContadorMonedas/Cantidad"), "1");
  EXPECT_EQ(Label("Contadores/Manzana/Cantidad"), "1");
  Click("Tienda/Panel/ComprarGema");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "No tienes dinero"));
  world.RunOneFrame();
  EXPECT_TRUE(Shown("Contadores/Manzana/Usar"));
  EXPECT_FALSE(Shown("Contadores/PocionMenor/Usar"));
  Walk({11, 0, 0});
  EXPECT_FALSE(Shown("Tienda/Panel"));

  // Three hits open the chest; its waves come every half second, pop out and fly to the player.
  for (int i = 0; i < 3; ++i) world.Object("Cofres/Cofre 1").SendMessageUpwards("AddDamage", engine::Value(1));
  world.RunFrames(100);
  EXPECT_EQ(Count("MonedaCofre(Clone)"), 3);
  EXPECT_EQ(Count("GemaCofre(Clone)"), 3);
  world.RunSeconds(1);
  EXPECT_EQ(engine::NameText(world.Object("Cofres/Cofre 1").GetComponent<engine::Animator>()->CurrentStateName()),
            "Cofre");
  Walk({14.5f, 0.5f, 0});
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "4");

  // The checkpoint stores the position and the apple, and asks for its advertisement.
  Walk({18, 1, 0});
  EXPECT_FLOAT_EQ(sandbox.Store().GetFloat(saved::kCheckPointX), 18);
  EXPECT_EQ(sandbox.Store().GetInt(saved::kConsumible1), 1);
  EXPECT_TRUE(Shown("CheckPoint/Texto"));
  EXPECT_TRUE(world.Object("CheckPoint").GetComponent<engine::Animator>()->Enabled());
  world.RunFrames(65);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Interstitial ad is not ready yet."));

  // The goblin takes its 3 gems; the socket takes one.
  Walk({24, 0.5f, 0});
  ASSERT_TRUE(Shown("Goblins/Goblin/UI/Peaje/Pregunta"));
  Click("Goblins/Goblin/UI/Peaje/Pregunta/Pagar");
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "1");
  EXPECT_EQ(sandbox.Store().GetString("Goblin"), "true");
  Walk({30, 0.5f, 0});
  ASSERT_TRUE(Shown("Zocalo/UI/Panel"));
  Click("Zocalo/UI/Panel/Colocar");
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "0");
  EXPECT_FALSE(Shown("Zocalo/Suelo"));
  world.RunSeconds(0.5);
  EXPECT_TRUE(Shown("Zocalo/Luz"));  // switched on by the socket's animation event

  // Falling off the world shows the game-over panel with its buttons.
  Walk({0, -8, 0});
  EXPECT_TRUE(Shown("GameOver"));
  EXPECT_TRUE(Shown("GameOver/Reintentar"));
}

// Every price is shown as the shop charges it, beside a coin; a refused purchase says what is
// missing, with its sound, and the line goes a few seconds later or at the next purchase.
TEST_F(Corner, TheShopShowsItsPricesInCoinsAndSaysWhyItRefuses) {
  engine::AudioEngine::StopAll();
  Walk({8, 0.5f, 0});
  Click("Tienda/Bocadillo/Abrir");
  world.RunOneFrame();
  const std::pair<const char*, const char*> prices[] = {{"ComprarManzana", "5"},
                                                        {"ComprarPocionMenor", "10"},
                                                        {"ComprarPocionMayor", "20"},
                                                        {"ComprarGema", "15"},
                                                        {"ComprarHachas", "10"}};
  for (const auto& [button, price] : prices) {
    EXPECT_EQ(Label(std::string("Tienda/Panel/") + button + "/Precio"), price) << button;
    EXPECT_TRUE(Shown(std::string("Tienda/Panel/") + button + "/Moneda")) << button;
  }
  EXPECT_FALSE(Shown("Tienda/Panel/Aviso"));

  Click("Tienda/Panel/ComprarGema");
  ASSERT_TRUE(Shown("Tienda/Panel/Aviso"));
  EXPECT_EQ(Label("Tienda/Panel/Aviso"), "Not enough coins: 15 more needed");
  EXPECT_TRUE(Playing("audio/refuse.sfx.json"));
  world.RunFrames(200);  // over three seconds
  EXPECT_FALSE(Shown("Tienda/Panel/Aviso"));

  Click("Tienda/Panel/ComprarManzana");
  EXPECT_EQ(Label("Tienda/Panel/Aviso"), "Not enough coins: 5 more needed");
  Walk({0, 0, 0});
  Walk({0, 3, 0});  // six coins
  Walk({8, 0.5f, 0});
  Click("Tienda/Bocadillo/Abrir");
  Click("Tienda/Panel/ComprarManzana");
  EXPECT_FALSE(Shown("Tienda/Panel/Aviso")) << "a purchase clears the notice";
  EXPECT_TRUE(Playing("audio/purchase.sfx.json"));
  engine::AudioEngine::StopAll();
}

// A hit on the chest thuds, its opening and the checkpoint have sounds of their own.
TEST_F(Corner, TheChestAndTheCheckpointAreHeard) {
  engine::AudioEngine::StopAll();
  world.Object("Cofres/Cofre 1").SendMessageUpwards("AddDamage", engine::Value(1));
  world.RunFrames(2);
  EXPECT_TRUE(Playing("audio/hit.sfx.json"));
  EXPECT_FALSE(Playing("audio/chest_open.sfx.json")) << "still shut";
  for (int i = 0; i < 2; ++i) world.Object("Cofres/Cofre 1").SendMessageUpwards("AddDamage", engine::Value(1));
  world.RunFrames(2);
  EXPECT_TRUE(Playing("audio/chest_open.sfx.json"));
  Walk({18, 1, 0});
  EXPECT_TRUE(Playing("audio/checkpoint.sfx.json"));
  engine::AudioEngine::StopAll();
}

// The toll goblin turns a player without gems away with the refusal sound, and takes the toll
// with the purchase sound.
TEST_F(Corner, TheTollSoundsItsRefusalAndItsPayment) {
  engine::AudioEngine::StopAll();
  Walk({24, 0.5f, 0});
  Click("Goblins/Goblin/UI/Peaje/Pregunta/Pagar");
  EXPECT_TRUE(Playing("audio/refuse.sfx.json"));
  EXPECT_FALSE(Playing("audio/purchase.sfx.json"));
  Walk({20, 0.5f, 0}, 70);
  game::ScoreManager::instance->ChangeScoreGemas(3);
  Walk({24, 0.5f, 0});
  Click("Goblins/Goblin/UI/Peaje/Pregunta/Pagar");
  EXPECT_TRUE(Playing("audio/purchase.sfx.json"));
  engine::AudioEngine::StopAll();
}

// Standing at the chest, the player sees its loot jump out before the counters take it.
TEST_F(Corner, ChestLootPopsOutBeforeItReachesTheCounters) {
  Walk({14, 0.5f, 0});
  for (int i = 0; i < 3; ++i) world.Object("Cofres/Cofre 1").SendMessageUpwards("AddDamage", engine::Value(1));
  world.RunFrames(32);  // the first wave is out
  ASSERT_EQ(Count("MonedaCofre(Clone)"), 1);
  const float chestTop = world.Object("Cofres/Cofre 1").Position().y + 0.5f;
  world.RunFrames(10);
  EXPECT_GT(world.Scene().Find("MonedaCofre(Clone)")->Position().y, chestTop) << "in the air above the chest";
  EXPECT_EQ(Label("Contadores/ContadorMonedas/Cantidad"), "0");
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "0");
  world.RunSeconds(2.5);
  EXPECT_EQ(Label("Contadores/ContadorMonedas/Cantidad"), "3");
  EXPECT_EQ(Label("Contadores/ContadorGemas/Cantidad"), "3");
}

}  // namespace

namespace {

// A panel the player reads and answers (the shop, the toll, the socket, game over, and the
// menu's no-lives and delete-data questions) hides what is behind it: nothing of the level or
// the menu shows through.
TEST(Panels, AreOpaque) {
  testing_support::TestWorld world{PLATFORMER_CONTENT_DIR};
  game_tests::StoreSandbox sandbox;
  auto opaque = [&](const char* path) {
    const auto* image = world.Object(path).GetComponent<engine::UIImage>();
    EXPECT_TRUE(image && image->color.a == 1.0f) << path;
  };
  ASSERT_TRUE(world.Load(std::string(PLATFORMER_FIXTURES_DIR) + "/economy_corner.json"));
  for (const char* path : {"Tienda/Panel", "Goblins/Goblin/UI/Peaje", "Zocalo/UI/Panel", "GameOver/Fondo"})
    opaque(path);
  ASSERT_TRUE(world.Load("scenes/MenuPrincipal.json"));
  for (const char* path : {"Canvas/SinVidas", "Canvas/Confirmar"}) opaque(path);
  ASSERT_TRUE(world.Load("scenes/Playground.json"));
  opaque("HUD/GameOver");
}

}  // namespace
