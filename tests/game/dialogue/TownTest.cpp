/*
 * Checks the timed events of the town scene: the wake-up intro, the tutorial that stops the game,
 * the captive villager and the runner. Each test loads the scene itself, because saved progress
 * and time scale have to be prepared before the load to affect it. Most then wake the hero and put
 * the player on a spot to set the next event off. Time is advanced in seconds or in frames of 1/60
 * s, and the checks stand just before and just after the expected moment.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/dialogue/NpcRun.h"
#include "game/dialogue/Sueño.h"
#include "game/dialogue/Tutorial.h"
#include "game/player/BotonPress.h"
#include "game/common/SavedProgress.h"
#include "tests/game/dialogue/DialogueWorld.h"

namespace {

class Town : public game_tests::DialogueWorld {
 protected:
  // Replaces the base version, which would load a scene at once; the tests call LoadTown when
  // their preparations are done.
  void SetUp() override { engine::Time::SetPhysicsStep(engine::Time::kDefaultPhysicsStep); }
  void TearDown() override {
    engine::Time::SetScale(1);
    engine::Time::SetPhysicsStep(engine::Time::kDefaultPhysicsStep);
  }
  void LoadTown() { Load("dialogue_town.json"); }
  bool Sleeping() {
    auto* anim = world.Object("Player").GetComponent<engine::Animator>();
    return anim->CurrentStateName() == engine::FindName("Durmiendo");
  }
  void Put(const std::string& path, engine::Vec3 p) {
    world.Object(path).SetPosition(p);
    world.RunFrames(3);
  }
  void WakeUp() { world.Object("Player/Dormir").GetComponent<game::Sueño>()->BotonDespertar(); }
};

TEST_F(Town, TheWakeUpIntroPlaysItsCameraConversationAndTutorialThenIsSeen) {
  LoadTown();
  EXPECT_TRUE(Sleeping());
  world.RunSeconds(1);
  EXPECT_FALSE(Shown("Player/Dormir/Camara"));
  EXPECT_FALSE(Shown("Dialogo/Canvas/Panel"));
  // Eight seconds after the load the conversation is open and the joystick tutorial is still
  // hidden; one second later that is shown too. The extra frame further down carries the clock
  // past the exact second.
  world.RunSeconds(7);
  EXPECT_TRUE(Shown("Dialogo/Canvas/Panel"));
  EXPECT_EQ(Text("Dialogo/Canvas/Panel/Derecha/Nombre"), "Elder");
  EXPECT_FALSE(Shown("Player/Dormir/Intro/TutorialJoystick"));
  world.RunSeconds(1);
  world.RunOneFrame();
  EXPECT_TRUE(Shown("Player/Dormir/Intro/TutorialJoystick"));

  WakeUp();
  EXPECT_FALSE(Sleeping());
  EXPECT_FALSE(Shown("Player/Dormir/Intro/TutorialJoystick"));
  EXPECT_EQ(sandbox.Store().GetInt(game::SavedProgress::kDormir), 1);
  // Counted from the wake-up, the intro object is still there after 19 s and gone just after 20 s.
  // Only Player/Dormir goes; its parent must stay.
  world.RunSeconds(19);
  EXPECT_TRUE(Exists("Player/Dormir"));
  world.RunSeconds(1);
  world.RunOneFrame();
  EXPECT_FALSE(Exists("Player/Dormir"));
  EXPECT_TRUE(Exists("Player"));
}

TEST_F(Town, TheIntroIsSkippedWithItsTutorialAreaOnceDormirIsOne) {
  struct Case {
    const char* stored;  // nullptr: absent
    bool intro;
  };
  // Only a stored 1 skips the intro; no value, 0 and 2 all play it.
  for (Case c : {Case{nullptr, true}, Case{"0", true}, Case{"2", true}, Case{"1", false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    // Removes what the previous case stored, which the absent case relies on. The new value has to
    // be in the store before LoadTown, since it decides what the loaded scene keeps.
    sandbox.Store().DeleteAll();
    if (c.stored) sandbox.Store().SetInt(game::SavedProgress::kDormir, std::stoi(c.stored));
    LoadTown();
    EXPECT_EQ(Exists("Player/Dormir"), c.intro);
    EXPECT_EQ(Exists("Tutorial"), c.intro);
    EXPECT_EQ(Sleeping(), c.intro);
    // The first test finds the conversation open by 8 s, so a panel still hidden after 9 s means
    // that it was skipped and not just late.
    world.RunSeconds(9);
    world.RunOneFrame();
    EXPECT_EQ(Shown("Dialogo/Canvas/Panel"), c.intro);
  }
}

// Woken before the tutorial's moment, the hero is not shown a tutorial of a joystick it is
// already using.
TEST_F(Town, AnEarlyWakeUpKeepsTheJoystickTutorialHidden) {
  LoadTown();
  world.RunSeconds(3);
  WakeUp();
  // Ten seconds after the load the tutorial's moment, between 8 and 9 s, has passed. The intro
  // object is still there because only 7 of the 20 s after waking are over, so the hidden tutorial
  // is not merely a deleted one.
  world.RunSeconds(7);
  EXPECT_TRUE(Exists("Player/Dormir"));
  EXPECT_FALSE(Shown("Player/Dormir/Intro/TutorialJoystick"));
}

TEST_F(Town, ATutorialHoldsTheGameAndShowsItsButtonAfterARealTimeDelay) {
  sandbox.Store().SetInt(game::SavedProgress::kDormir, 1);  // no intro in the way
  LoadTown();
  ASSERT_FALSE(Exists("Tutorial"));  // it went with the intro
  // With the store emptied, the second load brings back the intro and with it the tutorial area,
  // which the rest of the test needs.
  sandbox.Store().DeleteAll();
  LoadTown();
  WakeUp();
  Put("Player", {0, 0, 0});
  EXPECT_EQ(engine::Time::Scale(), 0);
  // The game is held by the scale alone; the physics step must stay above zero.
  EXPECT_GT(engine::Time::PhysicsStep(), 0);
  EXPECT_TRUE(Shown("Tutorial/Panel/Padre"));
  EXPECT_TRUE(Shown("Tutorial/Panel/Fondo"));
  EXPECT_FALSE(Shown("Tutorial/Panel/Boton"));
  world.RunFrames(40);  // 0.7 s since the player came in
  EXPECT_FALSE(Shown("Tutorial/Panel/Boton"));
  // Put ran 3 frames, so the button is still hidden after 43 frames (about 0.72 s) and shown after
  // 53 (about 0.88 s). These frames pass at scale 0, so the delay has to run in real time.
  world.RunFrames(10);
  EXPECT_TRUE(Shown("Tutorial/Panel/Boton"));

  world.Object("Tutorial").GetComponent<game::Tutorial>()->VolverTiempo();
  world.RunOneFrame();
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_FALSE(Exists("Tutorial"));
  EXPECT_FALSE(Exists("Tutorial/Panel/Boton"));  // its panels went with it
}

// A tutorial that came to life while something else held the game (scale 0) must not hand
// that frozen time back when the player resumes.
TEST_F(Town, ATutorialMadeWhileTheGameWasStoppedResumesAtFullSpeed) {
  engine::Time::SetScale(0);
  LoadTown();
  // The tutorial must have kept 1, not the 0 set before the load, because this is the scale it
  // gives back when the player resumes.
  auto* tutorial = world.Object("Tutorial").GetComponent<game::Tutorial>();
  EXPECT_EQ(tutorial->_backUpScaleTime, 1) << "a scene load starts the game at normal speed";
  engine::Time::SetScale(1);
  WakeUp();
  Put("Player", {0, 0, 0});
  EXPECT_EQ(engine::Time::Scale(), 0);
  EXPECT_EQ(engine::Time::PhysicsStep(), engine::Time::kDefaultPhysicsStep);
  tutorial->VolverTiempo();
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(engine::Time::PhysicsStep(), engine::Time::kDefaultPhysicsStep);
}

TEST_F(Town, TheCaptiveVillagerIsFreedWithTheInteractButtonAndRunsOff) {
  LoadTown();
  WakeUp();
  Put("Player", {10, 0, 0});
  EXPECT_TRUE(Shown("Controles/Interactuar"));
  EXPECT_FALSE(Shown("Controles/Atacar"));
  EXPECT_FALSE(Shown("Cautivo/Pregunta"));
  EXPECT_FALSE(Shown("Cautivo/Emoji"));
  auto* villager = world.Object("Cautivo").GetComponent<game::NpcRun>();
  // The direction is read from the villager rather than assumed, and both the flip and the run are
  // checked against it: with -1, the x scale is -1.2 and one second of running moves it by -3.
  const int direction = villager->_direccion;
  EXPECT_EQ(world.Object("Cautivo").LocalScale().x, 1.2f * static_cast<float>(direction));

  world.Object("Controles/Interactuar").GetComponent<game::BotonPress>()->_bottonPressed = true;
  world.RunFrames(2);
  EXPECT_TRUE(Shown("Cautivo/Emoji"));
  EXPECT_FALSE(villager->_liberar);
  // The button is let go before the villager is free: the press shows the emoji first, and
  // _liberar follows within the next half second without the button being held.
  world.Object("Controles/Interactuar").GetComponent<game::BotonPress>()->_bottonPressed = false;
  world.RunSeconds(0.5);
  EXPECT_TRUE(villager->_liberar);
  const float x = world.Object("Cautivo").Position().x;
  world.RunSeconds(1);
  EXPECT_NEAR(world.Object("Cautivo").Position().x - x, 3.0f * static_cast<float>(direction), 0.1f);
  world.RunSeconds(3);
  EXPECT_FALSE(Exists("Cautivo"));
  // The attack button is back, whether the player was left behind or still stood by.
  EXPECT_TRUE(Shown("Controles/Atacar"));
  EXPECT_FALSE(Shown("Controles/Interactuar"));
}

TEST_F(Town, TheRunnerRunsItsWayAndIsGoneAfterTwentySeconds) {
  LoadTown();
  const float x = world.Object("Corredor").Position().x;
  world.RunSeconds(10);
  EXPECT_NEAR(world.Object("Corredor").Position().x - x, -20.0f, 0.1f);
  // Twenty seconds are 1200 frames. The ten seconds above ran 600, so this makes 1198 since
  // LoadTown returned, and the three frames after it pass the limit.
  world.RunFrames(598);  // two frames short of ten seconds
  EXPECT_TRUE(Exists("Corredor"));
  world.RunFrames(3);
  EXPECT_FALSE(Exists("Corredor"));
}

}  // namespace
