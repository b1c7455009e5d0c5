/*
 * Collects coins, gems and axes by teleporting the player onto them and letting physics report the
 * contact. The amount reaches the counter and the store within that frame, and the sprite goes off
 * at once. The object itself stays in the scene for about two seconds while its effects run, so
 * the tests look at its components first and at its removal afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/ScoreMonedas.h"
#include "game/common/SavedProgress.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

namespace saved = game::SavedProgress;

using Pickups = game_tests::EconomyWorld;

TEST_F(Pickups, ACoinAddsItsValueVanishesAtOnceIsFlaggedAndGoesTwoSecondsLater) {
  engine::GameObject& coin = world.Object("Monedas/Moneda");
  Put("Player", {0, 0, 0}, 1);
  EXPECT_EQ(Label("HUD/Monedas"), "5");
  EXPECT_EQ(Store().GetInt(saved::kMonedas), 5);
  EXPECT_EQ(Store().GetString("Moneda"), "true");
  EXPECT_TRUE(coin.GetComponent<engine::AudioSource>()->Enabled());
  EXPECT_TRUE(coin.GetComponent<engine::ParticleEffect>()->IsPlaying());
  // With the collider and the body off as well, a player who stays on the spot cannot collect the
  // coin again during the two seconds it still exists.
  EXPECT_FALSE(coin.GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(coin.GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(coin.GetComponent<engine::PhysicsBody>()->Simulated());
  // Brackets the delay: 1 + 110 frames are about 1.85 s, when the coin must still exist, and 0.25
  // s more makes 2.1 s, when it must be gone.
  world.RunFrames(110);
  EXPECT_TRUE(Exists("Monedas/Moneda"));
  world.RunSeconds(0.25);
  EXPECT_FALSE(Exists("Monedas/Moneda"));
  EXPECT_EQ(Store().GetInt(saved::kMonedas), 5);  // taken once only
}

TEST_F(Pickups, AGemIsFlaggedUnderItsNumberedNameAndKeepsItsBody) {
  engine::GameObject& gem = world.Object("Gemas/Gema (3)");
  Put("Player", {3, 0, 0}, 1);
  EXPECT_EQ(Label("HUD/Gemas"), "1");
  EXPECT_EQ(Store().GetInt(saved::kGemas), 1);
  // The flag's key is the object's own name, number included and without its parent, so pickups
  // that share a name would share a flag.
  EXPECT_EQ(Store().GetString("Gema (3)"), "true");
  EXPECT_TRUE(gem.GetComponent<engine::PhysicsBody>()->Simulated());
  EXPECT_FALSE(gem.GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_TRUE(gem.GetComponent<engine::ParticleEffect>()->IsPlaying());
  world.RunFrames(125);
  EXPECT_FALSE(Exists("Gemas/Gema (3)"));
}

TEST_F(Pickups, AnAxeBundleAddsToTheStockAndLeavesNoFlag) {
  Put("Player", {6, 0, 0}, 1);
  EXPECT_EQ(Label("HUD/Hachas"), "3");
  EXPECT_EQ(Store().GetInt(saved::kHachas), 3);
  // A flag would stand under the object's name, as it does for coins and gems. Only the stock
  // records that the bundle was taken.
  EXPECT_FALSE(Store().HasKey("Hachas"));
  EXPECT_FALSE(world.Object("Hachas").GetComponent<engine::PhysicsBody>()->Simulated());
  world.RunFrames(125);
  EXPECT_FALSE(Exists("Hachas"));
}

TEST_F(Pickups, OnlyThePlayerCollects) {
  Put("Enemigo", {0, 0, 0});
  Put("Enemigo", {3, 0, 0});
  Put("Enemigo", {6, 0, 0});
  EXPECT_TRUE(world.Object("Monedas/Moneda").GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_EQ(Label("HUD/Monedas"), "0");
  EXPECT_EQ(Label("HUD/Gemas"), "0");
  EXPECT_EQ(Label("HUD/Hachas"), "0");
  EXPECT_FALSE(Store().HasKey("Moneda"));
}

TEST_F(Pickups, ACoinTakenWithNoCoinCounterIsReportedAndStillCollected) {
  world.Scene().Destroy(&world.Object("HUD/Monedas"));
  // Lets the destruction take effect, so that no coin counter is in charge when the coin is
  // touched.
  world.RunOneFrame();
  Put("Player", {0, 0, 0}, 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                    "ChangeScoreMonedas(5) ignored: no ScoreMonedas has started in this scene"));
  EXPECT_FALSE(Store().HasKey(saved::kMonedas));
  // The flag does not depend on the counter: the coin counts as taken although no amount was added
  // or stored.
  EXPECT_EQ(Store().GetString("Moneda"), "true");
}

}  // namespace
