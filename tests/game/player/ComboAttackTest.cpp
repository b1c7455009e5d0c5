#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "game/player/ATTAckPrueba.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

TEST_F(PlayerWorld, AnAerialPressPlaysTheAerialStrikeAndBuffersNothing) {
  PlaceAt({0, 6});
  RunOneFrame();
  ASSERT_FALSE(combo->_isGrounded);
  ASSERT_FALSE(combo->_isAttacking);
  combo->BotonDeataque();
  EXPECT_EQ(State(), "Attack3");
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, APressDuringAStrikeTaggedAttackOneIsDropped) {
  animator->Play("Attack1");
  RunOneFrame();
  ASSERT_TRUE(combo->_isAttacking);
  combo->BotonDeataque();
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, PressesChainThreeStrikesOnePerAcceptedPress) {
  combo->BotonDeataque();
  combo->BotonDeataque();  // two presses before the hook's update buffer one strike
  EXPECT_TRUE(combo->inputReceived);
  RunOneFrame();
  EXPECT_EQ(State(), "Attack1");
  EXPECT_FALSE(combo->inputReceived);

  // The strike's follow-through is not tagged "AttackOne": a press there chains strike two.
  while (State() == "Attack1") RunOneFrame();
  ASSERT_EQ(State(), "Attack1Window");
  RunOneFrame();
  combo->BotonDeataque();
  RunOneFrame();
  EXPECT_EQ(State(), "Attack2");

  while (State() == "Attack2") RunOneFrame();
  RunOneFrame();
  combo->BotonDeataque();
  RunOneFrame();
  EXPECT_EQ(State(), "Attack3Ground");
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, WithoutAFurtherPressTheChainFallsBackToIdle) {
  combo->BotonDeataque();
  RunOneFrame();
  ASSERT_EQ(State(), "Attack1");
  RunSeconds(0.8);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerWorld, APressBufferedOutsideTheHookedStatesWaitsForTheNextOne) {
  animator->Play("TakeDamage");
  RunOneFrame();
  combo->BotonDeataque();
  RunFrames(2);
  EXPECT_TRUE(combo->inputReceived);  // no hook has run yet
  while (State() == "TakeDamage") RunOneFrame();
  RunOneFrame();
  EXPECT_EQ(State(), "Attack1");
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, TheSwordHitsEveryEntryOfAnEnemyAndNothingElse) {
  engine::GameObject* sword = world.Scene().CreateObject("Sword");
  sword->SetLayer(engine::Layers::IndexOf("PlayerAttack"));
  sword->SetPosition({10, 1});
  sword->AddComponent<engine::PhysicsBody>()->SetGravityScale(0);  // a static dummy meets only dynamic bodies
  sword->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  sword->AddComponent<game::ATTAckPrueba>()->Damage = 3;
  RunOneFrame();
  auto& dummy = *world.Object("Dummy").GetComponent<DamageTaker>();
  auto& crate = *world.Object("Crate").GetComponent<DamageTaker>();

  sword->SetPosition({-4, 1});  // the untagged crate
  RunFrames(2);
  EXPECT_EQ(crate.hits, 0);

  sword->SetPosition({4, 1});  // the dummy's body and its head, both tagged "Enemy"
  sword->SetLocalScale({1, 3, 1});
  RunFrames(2);
  EXPECT_EQ(dummy.hits, 2) << "the head's hit goes up to the dummy";
  EXPECT_EQ(dummy.total, 6);

  sword->SetPosition({10, 1});
  RunFrames(2);
  sword->SetPosition({4, 1});  // a second entry is a second hit
  RunFrames(2);
  EXPECT_EQ(dummy.hits, 4);
}

TEST_F(PlayerWorld, AHitBoxSwitchedOnWhileThePlayerRestsHitsEveryTime) {
  // The strikes switch the sword on and off; a body at rest falls asleep in between.
  engine::GameObject* sword = world.Scene().CreateObject("Sword", player);
  sword->SetLayer(engine::Layers::IndexOf("PlayerAttack"));
  sword->SetLocalPosition({0.5f, 0});
  sword->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  sword->AddComponent<game::ATTAckPrueba>();
  sword->SetActive(false);
  PlaceAt({3.4f, 1});
  RunSeconds(1.2);
  auto& dummy = *world.Object("Dummy").GetComponent<DamageTaker>();
  for (int strike = 1; strike <= 4; ++strike) {
    sword->SetActive(true);
    RunSeconds(0.2);
    sword->SetActive(false);
    RunSeconds(0.8);
    EXPECT_EQ(dummy.hits, strike);
  }
}

}  // namespace
}  // namespace player_test
