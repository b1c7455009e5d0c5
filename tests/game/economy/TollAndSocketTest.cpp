/*
 * Covers two places that take gems from the player: the goblin's toll and the gem socket. Each
 * opens its panel when the player touches it and acts on a named message, as a button would send,
 * after checking the gem balance. The toll answers with a timed refusal or thanks and stores that
 * it was paid, while the socket changes its own scene objects and stores no flag under its name.
 * Gems are therefore added before the message is sent.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "game/economy/InsertarGema.h"
#include "game/economy/PeajeGoblin.h"
#include "game/economy/ScoreManager.h"
#include "game/common/SavedProgress.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

using engine::LogLevel;
namespace saved = game::SavedProgress;

class Toll : public game_tests::EconomyWorld {
 protected:
  void Gems(int n) { game::ScoreManager::instance->ChangeScoreGemas(n); }
  game::PeajeGoblin& Goblin() { return *world.Object("Goblins/Goblin").GetComponent<game::PeajeGoblin>(); }
};

TEST_F(Toll, WithoutEnoughGemsTheRefusalShowsForOneSecondAndNothingIsSpent) {
  // One short of the toll of 3.
  Gems(2);
  Put("Player", {20, 0, 0});
  EXPECT_TRUE(Shown("PanelPeaje"));
  EXPECT_TRUE(Shown("PanelPeaje/Pregunta"));
  world.Object("Goblins/Goblin").SendMessage("Comprar");
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "no tienes gemas"));
  // The answer replaces the question within the call itself; no frame has run since the message.
  EXPECT_FALSE(Shown("PanelPeaje/Pregunta"));
  EXPECT_TRUE(Shown("PanelPeaje/Negativa"));
  EXPECT_EQ(game::ScoreManager::instance->scoreGemas, 2);
  // Just over the one second that the refusal lasts; the whole panel closes with it.
  world.RunFrames(62);
  EXPECT_FALSE(Shown("PanelPeaje/Negativa"));
  EXPECT_FALSE(Shown("PanelPeaje"));
  EXPECT_FALSE(Goblin()._pagado);
  // Walking out and in again asks again.
  Put("Player", {-20, 0, 0});
  Put("Player", {20, 0, 0});
  EXPECT_TRUE(Shown("PanelPeaje"));
  // The refusal had hidden the question, so entering has to bring it back as well as the panel.
  EXPECT_TRUE(Shown("PanelPeaje/Pregunta"));
  Put("Player", {-20, 0, 0});
  EXPECT_FALSE(Shown("PanelPeaje"));
}

TEST_F(Toll, PayingSpendsTheTollThanksMarksItPaidAndRemovesThePanels) {
  Gems(5);
  Put("Player", {20, 0, 0});
  world.Object("Goblins/Goblin").SendMessage("Comprar");
  // 5 - 3 = 2; the toll is taken in the call, and the store follows at once.
  EXPECT_EQ(game::ScoreManager::instance->scoreGemas, 2);
  EXPECT_EQ(Store().GetInt(saved::kGemas), 2);
  EXPECT_TRUE(Shown("PanelPeaje/Gracias"));
  EXPECT_FALSE(Shown("PanelPeaje/Pregunta"));
  EXPECT_TRUE(Goblin()._pagado);
  EXPECT_EQ(Store().GetString("Goblin"), "true");
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Peaje pagado"));
  Put("Player", {-20, 0, 0});  // leaving once paid leaves the thanks up
  EXPECT_TRUE(Shown("PanelPeaje"));
  world.RunSeconds(1);
  // The panel is destroyed, not just hidden, so code that runs on a later entry must cope with its
  // absence.
  EXPECT_FALSE(Exists("PanelPeaje"));
  Put("Player", {20, 0, 0});  // nothing left to show, and nothing breaks
  world.Object("Goblins/Goblin").SendMessage("Atacar");
  EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Goblin Ataca"));
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

class Socket : public game_tests::EconomyWorld {
 protected:
  game::InsertarGema& Zocalo() { return *world.Object("Zocalo").GetComponent<game::InsertarGema>(); }
};

TEST_F(Socket, WithoutGemsTheInsertButtonDoesNothing) {
  EXPECT_FALSE(Shown("Zocalo/Luz"));
  Put("Player", {26, 0, 0});
  EXPECT_TRUE(Shown("PanelZocalo"));
  world.Object("Zocalo").SendMessage("ActivarGema");
  // With no gems the call changes nothing and leaves the panel open; closing it takes a message of
  // its own.
  EXPECT_FALSE(Zocalo()._gema);
  EXPECT_TRUE(Shown("PanelZocalo"));
  EXPECT_TRUE(Shown("Suelo"));
  world.Object("Zocalo").SendMessage("CerrarPanel");
  EXPECT_FALSE(Shown("PanelZocalo"));
}

TEST_F(Socket, AGemGoesInOnceAndTheSocketStopsAsking) {
  game::ScoreManager::instance->ChangeScoreGemas(3);
  Put("Player", {26, 0, 0});
  world.Object("Zocalo").SendMessage("ActivarGema");
  EXPECT_TRUE(Zocalo()._gema);
  EXPECT_EQ(game::ScoreManager::instance->scoreGemas, 2);
  EXPECT_FALSE(Shown("PanelZocalo"));
  EXPECT_FALSE(Shown("Suelo"));
  // With the collider off, coming back makes no new contact with the socket, which is why the
  // panel stays closed below and a second gem cannot be asked for.
  EXPECT_FALSE(world.Object("Zocalo").GetComponent<engine::CircleCollider>()->Enabled());
  // The animator enters its new state in the next frame, not in the call.
  world.RunOneFrame();
  EXPECT_EQ(engine::NameText(world.Object("Zocalo").GetComponent<engine::Animator>()->CurrentStateName()), "Lleno");
  Put("Player", {-20, 0, 0});
  Put("Player", {26, 0, 0});
  EXPECT_FALSE(Shown("PanelZocalo"));
  // Sent by hand, so the light is tested without waiting for the animation.
  world.Object("Zocalo").SendMessage("Luz");
  EXPECT_TRUE(Shown("Zocalo/Luz"));
  EXPECT_FALSE(Store().HasKey("Zocalo"));
}

}  // namespace
