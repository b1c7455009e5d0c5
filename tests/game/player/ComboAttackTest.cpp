#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "game/player/ATTAckPrueba.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

TEST_F(PlayerWorld, AnAerialPressPlaysTheAerialStrikeAndBuffersNothing) {
  PlaceAt({0, 6});
  Frames(1);
  ASSERT_FALSE(combo->_isGrounded);
  ASSERT_FALSE(combo->_isAttacking);
  combo->BotonDeataque();
  EXPECT_EQ(State(), "Attack3");
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, APressDuringAStrikeTaggedAttackOneIsDropped) {
  animator->Play("Attack1");
  Frames(1);
  ASSERT_TRUE(combo->_isAttacking);
  combo->BotonDeataque();
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, PressesChainThreeStrikesOnePerAcceptedPress) {
  combo->BotonDeataque();
  combo->BotonDeataque();  // two presses before the hook's update buffer one strike
  EXPECT_TRUE(combo->inputReceived);
  Frames(1);
  EXPECT_EQ(State(), "Attack1");
  EXPECT_FALSE(combo->inputReceived);

  // The strike's follow-through is not tagged "AttackOne": a press there chains strike two.
  while (State() == "Attack1") Frames(1);
  ASSERT_EQ(State(), "Attack1Window");
  Frames(1);
  combo->BotonDeataque();
  Frames(1);
  EXPECT_EQ(State(), "Attack2");

  while (State() == "Attack2") Frames(1);
  Frames(1);
  combo->BotonDeataque();
  Frames(1);
  EXPECT_EQ(State(), "Attack3Ground");
  EXPECT_FALSE(combo->inputReceived);
}

TEST_F(PlayerWorld, WithoutAFurtherPressTheChainFallsBackToIdle) {
  combo->BotonDeataque();
  Frames(1);
  ASSERT_EQ(State(), "Attack1");
  Frames(40);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerWorld, APressBufferedOutsideTheHookedStatesWaitsForTheNextOne) {
  animator->Play("TakeDamage");
  Frames(1);
  combo->BotonDeataque();
  Frames(2);
  EXPECT_TRUE(combo->inputReceived);  // no hook has run yet
  while (State() == "TakeDamage") Frames(1);
  Frames(1);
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
  Frames(1);
  auto& dummy = *world.Object("Dummy").GetComponent<DamageTaker>();
  auto& crate = *world.Object("Crate").GetComponent<DamageTaker>();

  sword->SetPosition({-4, 1});  // the untagged crate
  Frames(2);
  EXPECT_EQ(crate.hits, 0);

  sword->SetPosition({4, 1});  // the dummy's body and its head, both tagged "Enemy"
  sword->SetLocalScale({1, 3, 1});
  Frames(2);
  EXPECT_EQ(dummy.hits, 2) << "the head's hit goes up to the dummy";
  EXPECT_EQ(dummy.total, 6);

  sword->SetPosition({10, 1});
  Frames(2);
  sword->SetPosition({4, 1});  // a second entry is a second hit
  Frames(2);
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
  Frames(60);
  auto& dummy = *world.Object("Dummy").GetComponent<DamageTaker>();
  for (int strike = 1; strike <= 4; ++strike) {
    sword->SetActive(true);
    Frames(10);
    sword->SetActive(false);
    Frames(40);
    EXPECT_EQ(dummy.hits, strike);
  }
}

}  // namespace
}  // namespace player_test
